#pragma once

namespace lm {

// Has the C library serve large blocks (decoded pictures, window buffers) from memory of
// their own, which goes back to the system when the page that used it is unloaded, so that
// opening and closing pages all day does not make the program grow. Call before the
// application object is built.
void tuneMemoryUse();

// Keeps the style's cache of drawn controls small. Call once the application object
// exists (building it resets the cache's settings).
void limitStyleCache();

} // namespace lm
