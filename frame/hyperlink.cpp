#include "hyperlink.h"

#include "page.h"
#include "pages.h"
#include "platform.h"

namespace lm {

void markVisited(Page *page, const QString &label)
{
    page->setForeColor(label, HyperlinkBlue);
}

void openAddress(Page *page, const QString &address)
{
    page->pagesRef().platform().openAddress(page, address);
}

} // namespace lm
