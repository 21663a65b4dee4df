#pragma once

namespace lm {

class Page;
class Pages;

// The tips, evolutions and links pages.
Page *createTipsPage(Pages &pages);
Page *createEvolutionsPage(Pages &pages);
Page *createLinksPage(Pages &pages);

} // namespace lm
