#include "app/displayprobe.h"
#include "app/programpages.h"
#include "frame/look.h"
#include "frame/pages.h"
#include "frame/platform.h"

#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// What Qt says while the application is built is held back, and goes out as usual once it
// is built. If Qt cannot go on (no platform plugin it can load, a display that went away),
// its messages go out as they are and the program ends with a failure status instead of
// Qt's abort and core dump. Qt's xcb reader thread may speak while the UI thread builds
// the application: the held messages are shared under a lock.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> held;
bool holding = true;
QtMessageHandler passedTo = nullptr;

// Under heldLock.
template <typename Output>
void releaseHeld(Output output)
{
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        output(m.type, context, m.text);
    }
    held.clear();
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldLock);
    if (!holding) {
        // Said by another thread just as the application was built: it goes out in turn.
        passedTo(type, context, text);
        return;
    }
    held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                    context.function ? context.function : "", context.line, text});
    if (type == QtFatalMsg) {
        // Straight to the handler: qt_message_output would abort on the fatal one.
        releaseHeld(passedTo);
        std::_Exit(EXIT_FAILURE);
    }
}

// Once the application is built: Qt's own handler again, and what was held goes out.
void releaseStartupMessages()
{
    qInstallMessageHandler(passedTo);
    const std::lock_guard lock(heldLock);
    holding = false;
    releaseHeld(qt_message_output);
}

// Sets the action of a signal. A signal that whoever started the program set to be
// ignored (nohup, a background job of a shell) stays ignored, unless the action is the
// default one.
void setAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    if (handler != SIG_DFL && (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN))
        return;
    action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// A write to a connection whose other end has gone (the X server, the print system) must
// fail with EPIPE for its owner to handle (Qt ends the program with status 1 when the
// display is gone), rather than end the process on SIGPIPE. A handler that does nothing,
// not SIG_IGN: programs started from here (the URL opener) get the default action back.
extern "C" void onBrokenPipe(int) {}

// The stops asked for from outside: SIGTERM (the session or a service manager), SIGINT
// (Ctrl+C in a terminal), SIGHUP (its terminal closed). A handler may do next to nothing,
// so it writes the signal's number into a pipe; the UI thread reads it and leaves the event
// loop, and the program then ends as on "&Quitter": the pages and the desktop seam go in
// order, a print under way with them (a job already made is cancelled). The pipe lives as
// long as the process, so a signal that comes while the program ends is harmless.
constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};
int stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full, a stop is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &number, 1);
    errno = savedErrno;
}

// Makes the stop signals end the event loop. Returns the descriptor to read them from, or
// -1 if they keep their default action.
int catchStopSignals()
{
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    for (const int signal : StopSignals)
        setAction(signal, onStopSignal);
    return stopPipe[0];
}

// Ends the process as the signal's default action does, so that whoever started the
// program sees the status it expects (128 + the signal's number in a shell).
[[noreturn]] void endBySignal(int signal)
{
    setAction(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

int main(int argc, char *argv[])
{
    setAction(SIGPIPE, onBrokenPipe);
    std::optional<lm::DisplayProbe> display;
    if (lm::needsDisplayServer(lm::requestedPlatform(argc, argv))) {
        if (!display.emplace().reached()) {
            std::fputs("marvolin: aucun affichage graphique n'est disponible "
                       "(DISPLAY ou WAYLAND_DISPLAY absent ou injoignable).\n", stderr);
            return EXIT_FAILURE;
        }
    }

    int status = EXIT_SUCCESS;
    int stoppedBy = 0;
    {
        passedTo = qInstallMessageHandler(holdStartupMessage);
        QApplication app(argc, argv);
        releaseStartupMessages();
        display.reset();

        app.setApplicationName(QStringLiteral("marvolin"));
        app.setDesktopFileName(QStringLiteral("marvolin"));
        // The program ends when its last page is unloaded, which the page slots decide.
        app.setQuitOnLastWindowClosed(false);
        lm::applyPlatformLook(app);

        std::optional<QSocketNotifier> stops;
        if (const int signalPipe = catchStopSignals(); signalPipe >= 0) {
            stops.emplace(signalPipe, QSocketNotifier::Read);
            QObject::connect(&*stops, &QSocketNotifier::activated, &app, [&stoppedBy, signalPipe] {
                unsigned char number = 0;
                if (::read(signalPipe, &number, 1) == 1 && stoppedBy == 0) {
                    stoppedBy = number;
                    QCoreApplication::exit(128 + number);
                }
            });
        }

        lm::DesktopPlatform platform;
        lm::Pages pages(platform);
        lm::registerProgramPages(pages);

        pages.show(QStringLiteral("frmIndex"));
        status = app.exec();
    } // the pages, then the desktop seam with its prints, then the application
    if (stoppedBy != 0)
        endBySignal(stoppedBy);
    return status;
}
