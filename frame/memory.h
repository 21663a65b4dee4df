#pragma once

namespace lm {

// Has the C library serve large blocks (decoded pictures, window buffers) from memory of
// their own, which goes back to the system when the page that used it is unloaded, so that
// opening and closing pages all day does not make the program grow; keeps the style's
// cache of drawn controls small. Call before the application object is built.
void tuneMemoryUse();

} // namespace lm
