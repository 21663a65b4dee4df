#include "sectionspages.h"

#include "comicpages.h"
#include "pages.h"

namespace lm {

void registerSectionPages(Pages &pages)
{
    registerComicPages(pages);
}

} // namespace lm
