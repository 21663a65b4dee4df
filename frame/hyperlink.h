#pragma once

#include "frame/layout.h"

namespace lm {

class Page;

// Blue, the colour a hyperlink label's text takes from the first mouse movement over it.
constexpr Colour HyperlinkBlue = 0x00FF0000u;

// The handlers of a hyperlink label: MouseMove turns its text blue for the rest of the
// page's life; Click asks the desktop to open the address, with the page as owner.
void markVisited(Page *page, const QString &label);
void openAddress(Page *page, const QString &address);

} // namespace lm
