#include "memory.h"

#include <malloc.h>

namespace lm {

void tuneMemoryUse()
{
    // glibc raises this threshold on its own as large blocks are freed, after which the
    // pictures land in the main heap and stay there fragmented; a fixed 64 KiB stops that.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
}

} // namespace lm
