#include "frame/placement.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace lm {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Follows what X window managers announce about the frames of our windows. A window about
// to be shown asks the manager for its frame (_NET_REQUEST_FRAME_EXTENTS) and is placed at
// once for the frame last announced; the manager's answer, a _NET_FRAME_EXTENTS property
// on the window, comes back as an ordinary event, and only a window whose frame differs
// from the one it was placed for is moved. Nothing here waits for the manager.
class FrameWatcher : public QAbstractNativeEventFilter {
public:
    // The watcher of this X connection; nullptr where the program does not run on X.
    static FrameWatcher *instance()
    {
        static FrameWatcher *watcher = create();
        return watcher;
    }

    QMargins lastSeen() const { return m_lastSeen.value_or(QMargins()); }

    void watch(QWidget *window, ClientPlace place, const QMargins &placedFor)
    {
        const auto id = xcb_window_t(window->winId());
        m_waiting.insert(id, {window, std::move(place), placedFor});
        QObject::connect(window, &QObject::destroyed, qGuiApp, [this, id] { m_waiting.remove(id); });

        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = m_request;
        xcb_send_event(m_connection, false, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom == m_extents && notify->state == XCB_PROPERTY_NEW_VALUE)
            announced(notify->window);
        return false; // Qt follows the frame too
    }

private:
    struct Waiting {
        QPointer<QWidget> window;
        ClientPlace place;
        QMargins placedFor;
    };

    FrameWatcher(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t request, xcb_atom_t extents)
        : m_connection(connection), m_root(root), m_request(request), m_extents(extents)
    {
    }

    static FrameWatcher *create()
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c)
            return nullptr;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const auto intern = [c](const char *name) {
            return xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name);
        };
        const xcb_intern_atom_cookie_t request = intern("_NET_REQUEST_FRAME_EXTENTS");
        const xcb_intern_atom_cookie_t extents = intern("_NET_FRAME_EXTENTS");
        const Reply<xcb_intern_atom_reply_t> requestAtom(xcb_intern_atom_reply(c, request, nullptr), &std::free);
        const Reply<xcb_intern_atom_reply_t> extentsAtom(xcb_intern_atom_reply(c, extents, nullptr), &std::free);
        if (!screen || !requestAtom || !extentsAtom)
            return nullptr;
        // Lives as long as the application's connection; the application drops its filters
        // when it goes.
        auto *watcher = new FrameWatcher(c, screen->root, requestAtom->atom, extentsAtom->atom);
        qGuiApp->installNativeEventFilter(watcher);
        QObject::connect(qGuiApp, &QObject::destroyed, [watcher] { delete watcher; });
        return watcher;
    }

    // The manager has set the frame of one of our windows: remembered for the windows to
    // come, and the window moved if it was placed for another frame. Only the first
    // announcement for a window counts: later ones (maximised, say) are the manager's own.
    void announced(xcb_window_t id)
    {
        const auto it = m_waiting.find(id);
        if (it == m_waiting.end())
            return;
        const Waiting waiting = it.value();
        m_waiting.erase(it);
        const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, false, id, m_extents,
                                                                  XCB_ATOM_CARDINAL, 0, 4);
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
            || xcb_get_property_value_length(reply.get()) != 16)
            return;
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        const QMargins frame{int(v[0]), int(v[2]), int(v[1]), int(v[3])}; // left, right, top, bottom on the wire
        m_lastSeen = frame;
        if (frame != waiting.placedFor && waiting.window)
            waiting.window->setGeometry(QRect(waiting.place(frame), waiting.window->size()));
    }

    xcb_connection_t *const m_connection;
    const xcb_window_t m_root;
    const xcb_atom_t m_request, m_extents;
    std::optional<QMargins> m_lastSeen;
    QHash<xcb_window_t, Waiting> m_waiting; // placed, frame not announced yet
};

} // namespace

void placeTopLevel(QWidget *window, ClientPlace place)
{
    FrameWatcher *watcher = FrameWatcher::instance();
    const QMargins frame = watcher ? watcher->lastSeen() : QMargins();
    window->setGeometry(QRect(place(frame), window->size()));
    if (watcher)
        watcher->watch(window, std::move(place), frame);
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
