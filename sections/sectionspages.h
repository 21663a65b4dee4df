#pragma once

namespace lm {

class Pages;

// Registers the tips, evolutions and links pages and the comic pages.
void registerSectionPages(Pages &pages);

} // namespace lm
