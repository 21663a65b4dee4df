#include "frame/placement.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lm {

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                          &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The frame extents the window manager has announced on the window, if any.
std::optional<QMargins> announcedExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, false, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom on the wire
}

// Asks an X window manager, before the window is mapped, how thick the frame it will put
// around the window is (_NET_REQUEST_FRAME_EXTENTS). The manager answers by setting a
// property on the window; we wait a tenth of a second for it at most.
std::optional<QMargins> requestExtents(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t *c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (auto margins = announcedExtents(c, id, extents))
            return margins;
        QThread::msleep(5);
    }
    return std::nullopt;
}

} // namespace

QMargins expectedFrameMargins(QWidget *window)
{
    // Every page gets the same kind of frame: the first answer holds for all of them.
    static std::optional<QMargins> known;
    if (!known)
        known = requestExtents(window);
    return known.value_or(QMargins());
}

QPoint clientPosition(const QRect &frame, const QMargins &margins, const QRect &screen)
{
    // Keep the frame's top-left corner, and so the caption bar and the menu bar, on the screen.
    QPoint corner = frame.topLeft();
    corner.setX(std::max(corner.x(), screen.left()));
    corner.setY(std::max(corner.y(), screen.top()));
    return corner + QPoint(margins.left(), margins.top());
}

} // namespace lm
