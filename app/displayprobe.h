#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace lm {

// The platform Qt is asked to load, as the user named it (-platform on the command line,
// else QT_QPA_PLATFORM): a list separated by ";", each entry possibly followed by
// ":options". Empty for Qt's default.
QByteArray requestedPlatform(int argc, char **argv);

// Whether every platform named needs a display server: Qt's default and the X11 and
// Wayland plugins do; offscreen, vnc, eglfs and the like draw without one.
bool needsDisplayServer(const QByteArray &platform);

// A connection to the display server named by DISPLAY or WAYLAND_DISPLAY, if one answers.
// It stays open until Qt has made its own: an X server started without -noreset resets
// when its last client leaves, and a reset in between would drop Qt's connection.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe &) = delete;
    DisplayProbe &operator=(const DisplayProbe &) = delete;

    bool reached() const { return m_x || m_wayland >= 0; }

private:
    void connectWayland();

    xcb_connection_t *m_x = nullptr;
    int m_wayland = -1;
};

} // namespace lm
