#pragma once

namespace lm {

class Pages;

// Registers the version chooser, the list pages, the Gold/Silver notice and the 64 sheets.
void registerCataloguePages(Pages &pages);

} // namespace lm
