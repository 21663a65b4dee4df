#pragma once

namespace lm {

class Pages;

// Registers the comic episode chooser and the five pages of comic episode 1.
void registerComicPages(Pages &pages);

} // namespace lm
