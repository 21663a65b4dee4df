#include "comicpages.h"

#include "pages.h"

namespace lm {

void registerComicPages(Pages &)
{
}

} // namespace lm
