#include "cataloguepages.h"

#include "pages.h"

namespace lm {

void registerMonsterSheets(Pages &pages);
void registerListPages(Pages &pages);
void registerVersionChooser(Pages &pages);
void registerGoldNotice(Pages &pages);

void registerCataloguePages(Pages &pages)
{
    registerVersionChooser(pages);
    registerListPages(pages);
    registerGoldNotice(pages);
    registerMonsterSheets(pages);
}

} // namespace lm
