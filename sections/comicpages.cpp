/*
 * Registers the chooser as frmBd and the comic pages as frmbd1p1 through frmbd1p<comicPageCount>.
 */
#include "comicpages.h"

#include "frmbd.h"
#include "pages.h"

namespace lm {

void registerComicPages(Pages &pages)
{
    pages.registerKind("frmBd", [](Pages &p) { return createComicChooser(p); });
    // The factory captures n by value, so each kind builds its own page number.
    for (int n = 1; n <= comicPageCount; ++n)
        pages.registerKind(QStringLiteral("frmbd1p%1").arg(n),
                           [n](Pages &p) { return createComicPage(p, n); });
}

} // namespace lm
