/*
 * Registers the extra section kinds in turn, tips first and comic pages last.
 */
#include "sections/sectionspages.h"

#include "sections/sectionkinds.h"

namespace lm {

void registerSectionPages(Pages &pages)
{
    registerTipsPage(pages);
    registerEvolutionsPage(pages);
    registerLinksPage(pages);
    registerComicPages(pages);
}

} // namespace lm
