#pragma once

namespace lm {

class Pages;

// Each page file of the catalogue registers its own kinds.
void registerVersionChooser(Pages &pages);
void registerListPages(Pages &pages);
void registerGoldNotice(Pages &pages);
void registerMonsterSheets(Pages &pages);

} // namespace lm
