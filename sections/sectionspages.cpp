#include "sectionspages.h"

#include "comicpages.h"
#include "extrasections.h"
#include "pages.h"

namespace lm {

void registerSectionPages(Pages &pages)
{
    pages.registerKind("frmcode", [](Pages &p) { return createTipsPage(p); });
    pages.registerKind("frmevo", [](Pages &p) { return createEvolutionsPage(p); });
    pages.registerKind("frmlien", [](Pages &p) { return createLinksPage(p); });
    registerComicPages(pages);
}

} // namespace lm
