// Preloaded (LD_PRELOAD) into a start-up child. When the application object is built it
// installs a filter that waits for the first window to be exposed; once that expose has
// been handled (the window drawn), it writes "exposed <CLOCK_MONOTONIC ns>" on stdout and
// ends the process at once. The parent subtracts the moment it spawned the child.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

void reportAndEnd()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "exposed %lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    (void)!write(STDOUT_FILENO, line, static_cast<size_t>(n));
    _exit(0);
}

class ExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            m_seen = true;
            // Queued: runs after this expose has been delivered and the window painted.
            QMetaObject::invokeMethod(qApp, &reportAndEnd, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installWatch()
{
    qApp->installEventFilter(new ExposeWatch(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatch)
