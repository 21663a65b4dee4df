#include "sectionspages.h"

#include "pages.h"

namespace lm {

void registerSectionPages(Pages &)
{
}

} // namespace lm
