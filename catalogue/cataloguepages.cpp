/*
 * Registers the catalogue's page kinds with the given Pages by calling each page file's
 * registration in turn.
 */
#include "catalogue/cataloguepages.h"

#include "catalogue/cataloguekinds.h"

namespace lm {

void registerCataloguePages(Pages &pages)
{
    registerVersionChooser(pages);
    registerListPages(pages);
    registerGoldNotice(pages);
    registerMonsterSheets(pages);
}

} // namespace lm
