/*
 * Calls each page file's own registration; within one group, kinds() lists kinds in registration
 * order, so the index page comes before the menu.
 */
#include "frame/framepages.h"

#include "frame/framekinds.h"

namespace lm {

void registerFramePages(Pages &pages)
{
    registerIndexPage(pages);
    registerMenuPage(pages);
    registerAboutBox(pages);
}

} // namespace lm
