#include "memory.h"

#include <QPixmapCache>

namespace lm {

void limitStyleCache()
{
    // The widget style keeps pictures of the controls it has drawn, and on X the keys of
    // a new page's controls never repeat those of the page it replaces: a small cache
    // keeps that from adding up to megabytes over a long session.
    QPixmapCache::setCacheLimit(256); // KiB
}

} // namespace lm
