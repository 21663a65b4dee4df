/*
 * Thin handlers that forward to the page: recolouring goes through Page::setForeColor, and opening
 * goes through the page's platform.
 */
#include "frame/hyperlink.h"

#include "frame/page.h"
#include "frame/pages.h"
#include "frame/platform.h"

namespace lm {

void markVisited(Page *page, const QString &label)
{
    page->setForeColor(label, HyperlinkBlue);
}

void openAddress(Page *page, const QString &address)
{
    page->platform().openAddress(page, address);
}

} // namespace lm
