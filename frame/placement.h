#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace lm {

// Where a window's client area goes for a frame of the given thickness (caption bar
// included) around it.
using ClientPlace = std::function<QPoint(const QMargins &frame)>;

// Places a top-level window that is about to be shown, without waiting for the window
// manager: at once for the frame last seen on this desktop (none at first), then, should
// the manager announce another frame for this window (_NET_FRAME_EXTENTS), once more for
// that one, as soon as the announcement arrives. Where there is no X window manager the
// first place stands.
void placeTopLevel(QWidget *window, ClientPlace place);

// Where the client area goes so that the window, frame included, stands at frame; a frame
// reaching past the screen's top or left edge is pulled back onto it.
QPoint clientPosition(const QRect &frame, const QMargins &margins, const QRect &screen);

} // namespace lm
