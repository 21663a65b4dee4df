#pragma once

namespace lm {

// Keeps the style's cache of drawn controls small, so that opening and closing pages all
// day does not make the program grow. Call once the application object exists (building
// it resets the cache's settings).
void limitStyleCache();

} // namespace lm
