#pragma once

namespace lm {

class Pages;

// Each page file of the frame registers its own kind.
void registerIndexPage(Pages &pages);
void registerMenuPage(Pages &pages);
void registerAboutBox(Pages &pages);

} // namespace lm
