#include "app/programpages.h"
#include "frame/look.h"
#include "frame/pages.h"
#include "frame/platform.h"

#include <QApplication>
#include <QByteArray>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The platform Qt is asked to load, as the user named it (-platform on the command line,
// else QT_QPA_PLATFORM): a list separated by ";", each entry possibly followed by
// ":options". Empty for Qt's default.
QByteArray requestedPlatform(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    return qgetenv("QT_QPA_PLATFORM");
}

// Whether every platform named needs a display server: Qt's default and the X11 and
// Wayland plugins do; offscreen, vnc, eglfs and the like draw without one.
bool needsDisplayServer(const QByteArray &platform)
{
    for (const QByteArray &entry : platform.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (!name.isEmpty() && name != "xcb" && !name.startsWith("wayland"))
            return false;
    }
    return true;
}

// A connection to the display server named by DISPLAY or WAYLAND_DISPLAY, if one answers.
// It stays open until Qt has made its own: an X server started without -noreset resets
// when its last client leaves, and a reset in between would drop Qt's connection.
class DisplayProbe {
public:
    DisplayProbe()
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            m_x = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(m_x) == 0)
                return;
            xcb_disconnect(m_x);
            m_x = nullptr;
        }
        connectWayland();
    }
    ~DisplayProbe()
    {
        if (m_x)
            xcb_disconnect(m_x);
        if (m_wayland >= 0)
            ::close(m_wayland);
    }
    DisplayProbe(const DisplayProbe &) = delete;
    DisplayProbe &operator=(const DisplayProbe &) = delete;

    bool reached() const { return m_x || m_wayland >= 0; }

private:
    // The compositor's socket: WAYLAND_DISPLAY itself when it is a path, else that name in
    // XDG_RUNTIME_DIR.
    void connectWayland()
    {
        const QByteArray name = qgetenv("WAYLAND_DISPLAY");
        if (name.isEmpty())
            return;
        const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_wayland = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_wayland >= 0 && ::connect(m_wayland, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_wayland);
            m_wayland = -1;
        }
    }

    xcb_connection_t *m_x = nullptr;
    int m_wayland = -1;
};

// What Qt says while the application is built is held back, and goes out as usual once it
// is built. If Qt cannot go on (no platform plugin it can load, a display that went away),
// its messages go out as they are and the program ends with a failure status instead of
// Qt's abort and core dump.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler passedTo = nullptr;

template <typename Output>
void releaseStartupMessages(Output output)
{
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        output(m.type, context, m.text);
    }
    held.clear();
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                    context.function ? context.function : "", context.line, text});
    if (type == QtFatalMsg) {
        // Straight to the handler: qt_message_output would abort on the fatal one.
        releaseStartupMessages(passedTo);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    std::optional<DisplayProbe> display;
    if (needsDisplayServer(requestedPlatform(argc, argv))) {
        if (!display.emplace().reached()) {
            std::fputs("marvolin: aucun affichage graphique n'est disponible "
                       "(DISPLAY ou WAYLAND_DISPLAY absent ou injoignable).\n", stderr);
            return EXIT_FAILURE;
        }
    }

    passedTo = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(passedTo);
    releaseStartupMessages(qt_message_output);
    display.reset();

    app.setApplicationName(QStringLiteral("marvolin"));
    app.setDesktopFileName(QStringLiteral("marvolin"));
    // The program ends when its last page is unloaded, which the page slots decide.
    app.setQuitOnLastWindowClosed(false);
    lm::applyPlatformLook(app);

    lm::DesktopPlatform platform;
    lm::Pages pages(platform);
    lm::registerProgramPages(pages);

    pages.show(QStringLiteral("frmIndex"));
    return app.exec();
}
