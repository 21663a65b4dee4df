#pragma once

namespace lm {

class Pages;

// Each page file of the extra sections registers its own kinds.
void registerTipsPage(Pages &pages);
void registerEvolutionsPage(Pages &pages);
void registerLinksPage(Pages &pages);
// The comic episode chooser and the pages of episode 1.
void registerComicPages(Pages &pages);

} // namespace lm
