#pragma once

namespace lm {

class Pages;

// Registers the start-up page, the main menu and the about box.
void registerFramePages(Pages &pages);

} // namespace lm
