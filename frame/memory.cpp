#include "memory.h"

#include <QPixmapCache>

#include <malloc.h>

namespace lm {

void tuneMemoryUse()
{
    // glibc raises this threshold on its own as large blocks are freed, after which the
    // pictures land in the main heap and stay there fragmented; a fixed 64 KiB stops that.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
}

void limitStyleCache()
{
    // The widget style keeps pictures of the controls it has drawn, and on X the keys of
    // a new page's controls never repeat those of the page it replaces: a small cache
    // keeps that from adding up to megabytes over a long session.
    QPixmapCache::setCacheLimit(256); // KiB
}

} // namespace lm
