/*
 * Works out from the command line or QT_QPA_PLATFORM whether Qt's platform needs a display server
 * and, if so, tries to reach one. It tries X through xcb when DISPLAY is set, else a Unix socket
 * to the Wayland compositor, and holds whichever answered until destruction.
 */
#include "app/displayprobe.h"

#include <QList>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace lm {

QByteArray requestedPlatform(int argc, char **argv)
{
    // i + 1 < argc keeps the flag's value in range; a trailing -platform without one falls through
    // to the environment.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    return qgetenv("QT_QPA_PLATFORM");
}

bool needsDisplayServer(const QByteArray &platform)
{
    for (const QByteArray &entry : platform.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        // One foreign entry is enough to say no; empty entries, as in "xcb;" or an empty platform,
        // are skipped.
        if (!name.isEmpty() && name != "xcb" && !name.startsWith("wayland"))
            return false;
    }
    return true;
}

DisplayProbe::DisplayProbe()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        m_x = xcb_connect(nullptr, nullptr);
        // A failed connection still has to be disconnected before Wayland is tried.
        if (xcb_connection_has_error(m_x) == 0)
            return;
        xcb_disconnect(m_x);
        m_x = nullptr;
    }
    connectWayland();
}

DisplayProbe::~DisplayProbe()
{
    if (m_x)
        xcb_disconnect(m_x);
    if (m_wayland >= 0)
        ::close(m_wayland);
}

// The compositor's socket: WAYLAND_DISPLAY itself when it is a path, else that name in
// XDG_RUNTIME_DIR.
void DisplayProbe::connectWayland()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return;
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that would leave no room for the terminating zero is not tried.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    m_wayland = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_wayland >= 0 && ::connect(m_wayland, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(m_wayland);
        m_wayland = -1;
    }
}

} // namespace lm
