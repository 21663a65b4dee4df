#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace lm {

// The thickness of the frame the window manager will put around this not yet shown top-level
// window (caption bar included), as the manager announces it; empty margins where there is
// no window manager to ask or it does not say.
QMargins expectedFrameMargins(QWidget *window);

// Where the client area goes so that the window, frame included, stands at frame; a frame
// reaching past the screen's top or left edge is pulled back onto it.
QPoint clientPosition(const QRect &frame, const QMargins &margins, const QRect &screen);

} // namespace lm
