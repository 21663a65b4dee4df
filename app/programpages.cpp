/*
 * Registers the frame's, the catalogue's and the sections' page kinds on one registry, in that
 * order.
 */
#include "app/programpages.h"

#include "catalogue/cataloguepages.h"
#include "frame/framepages.h"
#include "sections/sectionspages.h"

namespace lm {

void registerProgramPages(Pages &pages)
{
    registerFramePages(pages);
    registerCataloguePages(pages);
    registerSectionPages(pages);
}

} // namespace lm
