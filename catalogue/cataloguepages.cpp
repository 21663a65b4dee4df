#include "cataloguepages.h"

#include "pages.h"

namespace lm {

void registerCataloguePages(Pages &)
{
}

} // namespace lm
