#include "frame/printing.h"

#include "frame/page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>

#include <cups/cups.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

namespace lm {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait on the connection stops to look at the deadline and the cancel flag.
constexpr double PollSeconds = 0.1;
// A job made for a print that failed is cancelled within this long.
constexpr int CancelDeadlineMs = 2000;
// The document goes to the print system in pieces of this size.
constexpr qsizetype ChunkBytes = 64 * 1024;
// The paper when the printer names none.
constexpr const char *A4 = "iso_a4_210x297mm";

const QString NotPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");

// On a print's own thread: how a sleep of the print system's library is spent, and on what
// (see sleep() at the end of this file). Plain data, so that it is there as long as its
// thread, whatever else ends before.
struct LibrarySleep {
    void (*pause)(void *conversation, unsigned seconds) = nullptr;
    void *conversation = nullptr;
};
thread_local LibrarySleep t_librarySleep;

// Records the client area's drawing as painting commands, as it shows at this moment.
// Handed a printer directly, QWidget::render paints the whole area into one bitmap;
// replayed from a recording, text, lines and fills reach the printer as vectors and only
// the pictures stay bitmaps.
QPicture recordClientArea(QWidget *page)
{
    auto *asPage = qobject_cast<Page *>(page);
    QWidget *client = asPage ? asPage->clientArea() : page;
    QPicture picture;
    QPainter recorder(&picture);
    client->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return picture;
}

// The recording as a one-page PDF document on that paper, from the corner of its printable
// area; empty if it could not be made. Replaying the recording scales it from the screen's
// resolution to the writer's, so that one pixel of the layout (15 twips) is 1/96 inch on
// paper.
QByteArray writePdf(const QPicture &recording, const QString &title, const QPageLayout &paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Le Marvolin Off Line !"));
    writer.setResolution(1200);
    if (!writer.setPageLayout(paper))
        return {};
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    painter.drawPicture(0, 0, recording);
    if (!painter.end())
        return {};
    return bytes;
}

// The size of the printer's default paper as its default media collection gives it, in
// hundredths of a millimetre; zero where it gives none.
QSize defaultPaperSize(http_t *http, cups_dest_t *dest, cups_dinfo_t *info)
{
    ipp_t *media = ippGetCollection(cupsFindDestDefault(http, dest, info, "media-col"), 0);
    ipp_t *size = ippGetCollection(ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
    return QSize(ippGetInteger(ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER), 0),
                 ippGetInteger(ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER), 0));
}

// The printer's default paper with its printable margins, as CUPS describes it; none if it
// describes no such paper. The paper is the one the printer names as its default; CUPS 2.4
// leaves that name blank for some page sizes of a queue's driver (Letter among them), and
// then the default media collection gives its size; A4 where the printer gives neither.
std::optional<QPageLayout> defaultPaper(http_t *http, cups_dest_t *dest, cups_dinfo_t *info)
{
    const char *named = ippGetString(cupsFindDestDefault(http, dest, info, CUPS_MEDIA), 0, nullptr);
    const QSize size = defaultPaperSize(http, dest, info);
    cups_size_t paper{};
    bool found;
    if (named && *named)
        found = cupsGetDestMediaByName(http, dest, info, named, CUPS_MEDIA_FLAGS_DEFAULT, &paper);
    else if (!size.isEmpty())
        found = cupsGetDestMediaBySize(http, dest, info, size.width(), size.height(), CUPS_MEDIA_FLAGS_DEFAULT, &paper);
    else
        found = cupsGetDestMediaByName(http, dest, info, A4, CUPS_MEDIA_FLAGS_DEFAULT, &paper);
    if (!found || paper.left < 0 || paper.right < 0 || paper.top < 0 || paper.bottom < 0
        || paper.left + paper.right >= paper.width || paper.top + paper.bottom >= paper.length)
        return std::nullopt;
    // CUPS gives hundredths of a millimetre.
    const QPageSize page(QSizeF(paper.width / 100.0, paper.length / 100.0), QPageSize::Millimeter);
    const QMarginsF margins(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0, paper.bottom / 100.0);
    return QPageLayout(page, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

// The print system never gets a password from us: no dialog, and no prompt on a terminal.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

using Connection = std::unique_ptr<http_t, void (*)(http_t *)>;

Connection connectToServer(int timeoutMs, int *cancel)
{
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs,
                                   cancel),
                      httpClose);
}

// Cancels a job on a connection of its own, which gives up after CancelDeadlineMs in all:
// the connection the job was made on may be lost, silent or shut down.
void cancelJob(cups_dest_t *dest, int jobId, int deadlineMs)
{
    auto until = Clock::now() + std::chrono::milliseconds(deadlineMs);
    int never = 0;
    const Connection connection = connectToServer(deadlineMs, &never);
    if (!connection)
        return;
    httpSetTimeout(
        connection.get(), PollSeconds,
        [](http_t *, void *data) { return Clock::now() < *static_cast<Clock::time_point *>(data) ? 1 : 0; },
        &until);
    cupsCancelDestJob(connection.get(), dest, jobId);
}

} // namespace

QString printOutcomeMessage(PrintOutcome outcome)
{
    switch (outcome) {
    case PrintOutcome::Printed:
        return {};
    case PrintOutcome::NoDefaultPrinter:
        return QStringLiteral("Aucune imprimante par défaut") + NotPrinted;
    case PrintOutcome::Unreachable:
        return QStringLiteral("Le système d'impression ne répond pas") + NotPrinted;
    case PrintOutcome::Refused:
        return QStringLiteral("L'imprimante a refusé la fiche") + NotPrinted;
    case PrintOutcome::SendingFailed:
        return QStringLiteral("L'envoi à l'imprimante a été interrompu") + NotPrinted;
    }
    return {};
}

// What the UI thread and a print's own thread share. The thread owns the connection; the
// UI makes the document when the thread asks for it, and may stop the conversation.
struct PrintService::Conversation {
    Conversation(PrintService *service, quint64 id, QByteArray title, int deadlineMs)
        : id(id), title(std::move(title)), deadline(deadlineMs), owner(service)
    {
    }

    const quint64 id;
    const QByteArray title; // UTF-8, for the job's and the document's name
    const std::chrono::milliseconds deadline;

    // Set once to stop; libcups reads it while it connects.
    mutable int cancel = 0;

    // The thread's own. When the print system was last heard from, or an answer was last
    // asked for; the connection's last activity as libcups keeps it, as last seen; and
    // whether a wait for the current answer gave up on the deadline or the cancel flag.
    Clock::time_point heardAt;
    time_t seenActivity = 0;
    bool gaveUp = false;

    std::mutex mutex;
    std::condition_variable wake;
    PrintService *owner; // null once the service is gone
    bool documentReady = false;
    QByteArray document; // empty if it could not be made
    int socket = -1;     // a duplicate of the connection's socket, to shut it down on stop()

    bool cancelled() const { return std::atomic_ref<int>(cancel).load() != 0; }

    // From the UI thread: every wait of the conversation ends at once.
    void stop()
    {
        std::atomic_ref<int>(cancel).store(1);
        {
            std::lock_guard lock(mutex);
            if (socket >= 0)
                shutdown(socket, SHUT_RDWR);
        }
        wake.notify_all();
    }

    // The connection becomes the one stop() shuts down.
    void use(http_t *http)
    {
        std::lock_guard lock(mutex);
        socket = fcntl(httpGetFd(http), F_DUPFD_CLOEXEC, 0);
        if (socket >= 0 && cancelled())
            shutdown(socket, SHUT_RDWR);
    }

    void release()
    {
        std::lock_guard lock(mutex);
        if (socket >= 0)
            close(socket);
        socket = -1;
    }

    // A request is about to go: its answer gets the whole deadline.
    void expectAnswer()
    {
        heardAt = Clock::now();
        seenActivity = time(nullptr);
        gaveUp = false;
    }

    // Whether to go on waiting on the connection: while the print system has not been
    // silent for the deadline, and no one cancels. Anything read or written since the last
    // look counts as hearing from it (libcups keeps the time of the connection's last read
    // or write, in whole seconds: a change of it is news), so an answer that is coming is
    // never cut off.
    bool stillListening(http_t *http)
    {
        if (gaveUp || cancelled()) {
            gaveUp = true;
            return false;
        }
        const auto now = Clock::now();
        if (const time_t activity = httpGetActivity(http); activity != seenActivity) {
            seenActivity = activity;
            heardAt = now;
        }
        gaveUp = now - heardAt >= deadline;
        return !gaveUp;
    }

    static int keepWaiting(http_t *http, void *data)
    {
        return static_cast<Conversation *>(data)->stillListening(http) ? 1 : 0;
    }

    // A sleep of libcups between two attempts (it retries while the printer answers that it
    // is busy): silence too, so it lasts until the deadline at most, and ends on a cancel.
    void pause(unsigned seconds)
    {
        const auto limit = heardAt + deadline;
        {
            std::unique_lock lock(mutex);
            wake.wait_until(lock, std::min(Clock::now() + std::chrono::seconds(seconds), limit),
                            [this] { return cancelled(); });
        }
        if (cancelled() || Clock::now() >= limit)
            gaveUp = true;
    }

    // Whether the last request got an answer, a refusal included: not when the connection
    // failed, was lost, or stayed silent until the deadline.
    bool answered(http_t *http) const { return !gaveUp && !cancelled() && httpGetStatus(http) != HTTP_STATUS_ERROR; }
    // The same for a step that reports the HTTP status itself (HTTP_STATUS_ERROR: no answer).
    bool answered(http_t *http, http_status_t status) const { return status != HTTP_STATUS_ERROR && answered(http); }

    // From the UI thread: the document to send, empty if it could not be made.
    void handOver(const QByteArray &bytes)
    {
        {
            std::lock_guard lock(mutex);
            document = bytes;
            documentReady = true;
        }
        wake.notify_all();
    }

    // On the thread: has the UI make the document, and waits for it; empty if it could not
    // be made, or on a cancel.
    QByteArray awaitDocument(const QPageLayout &paper)
    {
        post([id = id, paper](PrintService *service) { service->makeDocument(id, paper); });
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return documentReady || cancelled(); });
        return cancelled() ? QByteArray() : document;
    }

    // Hands fn to the service on the UI thread, if the service still exists.
    template <typename Fn>
    void post(Fn fn)
    {
        std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, [service = owner, fn = std::move(fn)] { fn(service); },
                                      Qt::QueuedConnection);
    }
};

struct PrintService::Job {
    quint64 id = 0;
    QPointer<QWidget> page;
    QString title;
    QPicture recording; // stays on the UI thread: its pictures must not be used elsewhere
    std::shared_ptr<Conversation> conversation;
    std::thread thread;
    bool reported = false;
};

PrintService::PrintService(int deadlineMs, QObject *parent) : QObject(parent), m_deadlineMs(deadlineMs) {}

PrintService::~PrintService()
{
    for (const auto &job : m_jobs) {
        Conversation &c = *job->conversation;
        {
            std::lock_guard lock(c.mutex);
            c.owner = nullptr;
        }
        c.stop();
    }
    for (const auto &job : m_jobs)
        job->thread.join();
}

void PrintService::print(QWidget *page)
{
    auto job = std::make_unique<Job>();
    job->id = ++m_lastId;
    job->page = page;
    job->title = page->windowTitle();
    job->recording = recordClientArea(page);
    job->conversation = std::make_shared<Conversation>(this, job->id, job->title.toUtf8(), m_deadlineMs);
    job->thread = std::thread(&PrintService::converse, job->conversation);
    m_jobs.push_back(std::move(job));
}

int PrintService::pending() const
{
    return int(std::count_if(m_jobs.begin(), m_jobs.end(), [](const auto &job) { return !job->reported; }));
}

PrintService::Job *PrintService::job(quint64 id) const
{
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const auto &job) { return job->id == id; });
    return it == m_jobs.end() ? nullptr : it->get();
}

// On the UI thread, where pictures may be drawn: the document for the thread to send.
void PrintService::makeDocument(quint64 id, const QPageLayout &paper)
{
    if (Job *j = job(id))
        j->conversation->handOver(writePdf(j->recording, j->title, paper));
}

void PrintService::ended(quint64 id, PrintOutcome outcome)
{
    Job *j = job(id);
    if (!j)
        return;
    j->reported = true;
    emit finished(j->page.data(), j->title, outcome);
    // Looked up again: whoever took the report may have let other prints end meanwhile.
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const auto &job) { return job->id == id; });
    if (it == m_jobs.end())
        return;
    (*it)->thread.join(); // it has reported: it is ending now
    m_jobs.erase(it);
}

void PrintService::converse(std::shared_ptr<Conversation> c)
{
    const auto pause = [](void *conversation, unsigned seconds) {
        static_cast<Conversation *>(conversation)->pause(seconds);
    };
    t_librarySleep = {pause, c.get()};
    const PrintOutcome outcome = talk(*c);
    t_librarySleep = {};
    c->post([id = c->id, outcome](PrintService *service) { service->ended(id, outcome); });
}

// The whole conversation with CUPS, on the print's own thread: the default printer and its
// paper, the document, then the job. A failure is told by what the print system answered:
// no answer before the sheet was sent is "does not answer", none while it was sent is
// "interrupted"; once the sheet has been handed over, its answer is the outcome.
PrintOutcome PrintService::talk(Conversation &c)
{
    cupsSetPasswordCB2(noPassword, nullptr);

    c.expectAnswer();
    const Connection connection = connectToServer(int(c.deadline.count()), &c.cancel);
    http_t *http = connection.get();
    if (!http)
        return PrintOutcome::Unreachable;
    c.use(http);
    const struct Release {
        Conversation &c;
        ~Release() { c.release(); }
    } released{c};
    httpSetTimeout(http, PollSeconds, &Conversation::keepWaiting, &c);

    c.expectAnswer();
    const auto freeDest = [](cups_dest_t *dest) { cupsFreeDests(1, dest); };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> dest(cupsGetNamedDest(http, nullptr, nullptr), freeDest);
    if (!dest)
        return c.answered(http) ? PrintOutcome::NoDefaultPrinter : PrintOutcome::Unreachable;
    // A default printer whose description, or whose paper, cannot be had is of no use: as
    // good as none.
    c.expectAnswer();
    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t *)> info(cupsCopyDestInfo(http, dest.get()),
                                                                        cupsFreeDestInfo);
    if (!info)
        return c.answered(http) ? PrintOutcome::NoDefaultPrinter : PrintOutcome::Unreachable;
    const std::optional<QPageLayout> paper = defaultPaper(http, dest.get(), info.get());
    if (!paper)
        return PrintOutcome::NoDefaultPrinter;

    // A document that cannot be made for that paper is the paper's fault: the printer
    // describes none the sheet can be laid on.
    const QByteArray document = c.awaitDocument(*paper);
    if (c.cancelled())
        return PrintOutcome::Unreachable;
    if (document.isEmpty())
        return PrintOutcome::NoDefaultPrinter;

    int jobId = 0;
    c.expectAnswer();
    if (cupsCreateDestJob(http, dest.get(), info.get(), &jobId, c.title.constData(), 0, nullptr)
            > IPP_STATUS_OK_CONFLICTING
        || jobId <= 0)
        return c.answered(http) ? PrintOutcome::Refused : PrintOutcome::Unreachable;

    // From here on a failed print leaves no job behind.
    const auto sent = [&]() -> PrintOutcome {
        c.expectAnswer();
        const http_status_t started = c.cancelled() ? HTTP_STATUS_ERROR
                                                    : cupsStartDestDocument(http, dest.get(), info.get(), jobId,
                                                                            c.title.constData(), CUPS_FORMAT_PDF, 0,
                                                                            nullptr, 1);
        if (started != HTTP_STATUS_CONTINUE)
            return c.answered(http, started) ? PrintOutcome::Refused : PrintOutcome::Unreachable;
        for (qsizetype at = 0; at < document.size(); at += ChunkBytes) {
            c.expectAnswer();
            const size_t length = size_t(std::min(ChunkBytes, document.size() - at));
            const http_status_t written = cupsWriteRequestData(http, document.constData() + at, length);
            if (written != HTTP_STATUS_CONTINUE)
                return c.answered(http, written) ? PrintOutcome::Refused : PrintOutcome::SendingFailed;
        }
        c.expectAnswer();
        const ipp_status_t status = cupsFinishDestDocument(http, dest.get(), info.get());
        if (!c.answered(http))
            return PrintOutcome::SendingFailed;
        return httpGetStatus(http) == HTTP_STATUS_OK && status <= IPP_STATUS_OK_CONFLICTING ? PrintOutcome::Printed
                                                                                             : PrintOutcome::Refused;
    }();
    if (sent != PrintOutcome::Printed)
        cancelJob(dest.get(), jobId, std::min(CancelDeadlineMs, int(c.deadline.count())));
    return sent;
}

} // namespace lm

// libcups sleeps between its attempts while a printer answers that it is busy (one second,
// then longer, up to half a minute in all) without asking the connection's timeout callback,
// so neither a cancel nor the deadline could end such a sleep. The program therefore
// defines sleep() itself: on a print's own thread the sleep becomes a wait that the print's
// deadline and cancel cut short; on every other thread it is the C library's own.
extern "C" unsigned int sleep(unsigned int seconds)
{
    if (const lm::LibrarySleep &print = lm::t_librarySleep; print.pause) {
        print.pause(print.conversation, seconds);
        return 0;
    }
    const int savedErrno = errno;
    timespec left{time_t(seconds), 0};
    if (nanosleep(&left, &left) == 0) {
        errno = savedErrno;
        return 0;
    }
    return unsigned(left.tv_sec) + (left.tv_nsec > 0 ? 1 : 0);
}
