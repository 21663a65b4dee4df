#include "frame/printing.h"

#include "frame/page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lm {

namespace {

using Clock = std::chrono::steady_clock;

// Connecting gives up sooner than the whole print, so that a server that drops connection
// attempts is reported as out of reach well within the deadline.
constexpr int ConnectTimeoutMs = 5000;
// How often a wait on the connection stops to look at the deadline and the cancel flag.
constexpr double PollSeconds = 0.1;
// Should the print system's library hold on past the deadline anyway (it sleeps and tries
// again while a printer answers that it is busy), the UI gives up on its own this much later.
constexpr int GraceMs = 1500;
// At exit, how long the threads of cancelled prints are waited for.
constexpr int ExitWaitMs = 2000;
// The document goes to the print system in pieces of this size.
constexpr qsizetype ChunkBytes = 64 * 1024;

const QString NotPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");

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

// The recording as a one-page PDF document with that layout; empty if it could not be made.
// Replaying the recording scales it from the screen's resolution to the writer's, so that
// one pixel of the layout (15 twips) is 1/96 inch on paper.
QByteArray writePdf(const QPicture &recording, const QString &title, const QPageLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Le Marvolin Off Line !"));
    writer.setResolution(1200);
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    painter.drawPicture(0, 0, recording);
    if (!painter.end())
        return {};
    return bytes;
}

// The paper, in hundredths of a millimetre as CUPS gives it, with 10 mm margins.
QPageLayout paperLayout(int widthHmm, int lengthHmm)
{
    const QPageSize paper(QSizeF(widthHmm / 100.0, lengthHmm / 100.0), QPageSize::Millimeter);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// The print system never gets a password from us: no dialog, and no prompt on a terminal.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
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
// UI makes the document when the thread asks for it, and may cancel the conversation.
struct PrintService::Conversation {
    Conversation(PrintService *service, quint64 id, QByteArray title)
        : id(id), title(std::move(title)), deadline(Clock::now() + std::chrono::milliseconds(PrintDeadlineMs)),
          owner(service)
    {
    }

    const quint64 id;
    const QByteArray title; // UTF-8, for the job's and the document's name
    const Clock::time_point deadline;

    // Set once to stop; libcups reads it while it connects.
    mutable int cancel = 0;
    // Past the printer's look-up: a job is being made.
    std::atomic<bool> sending{false};
    // The deadline or the cancel flag made a wait on the connection give up (thread only).
    bool gaveUp = false;

    std::mutex mutex;
    std::condition_variable wake;
    PrintService *owner; // null once the service is gone
    bool documentReady = false;
    QByteArray document; // empty if it could not be made
    bool done = false;   // the thread has reported and is about to end

    bool cancelled() const { return std::atomic_ref<int>(cancel).load() != 0; }

    void stop()
    {
        std::atomic_ref<int>(cancel).store(1);
        { std::lock_guard lock(mutex); }
        wake.notify_all();
    }

    int remainingMs() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return int(std::max<qint64>(left, 0));
    }

    // The timeout callback of the connection: wait on while time is left and no one cancels.
    static int keepWaiting(http_t *, void *data)
    {
        auto *self = static_cast<Conversation *>(data);
        if (!self->cancelled() && Clock::now() < self->deadline)
            return 1;
        self->gaveUp = true;
        return 0;
    }

    // Whether the last request went without an answer: the connection failed, was lost or
    // stayed silent until the deadline. A refusal is an answer.
    bool noAnswer(http_t *http) const
    {
        return gaveUp || cancelled() || httpError(http) != 0 || httpGetStatus(http) == HTTP_STATUS_ERROR
            || cupsLastError() == IPP_STATUS_ERROR_INTERNAL;
    }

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
    QTimer guard;
    bool reported = false;
};

PrintService::PrintService(QObject *parent) : QObject(parent) {}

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
    // A cancelled conversation ends within a second: the longest wait libcups makes without
    // asking is its one-second wait for a server's go-ahead. The bound is for the calls that
    // do not ask at all (it sleeps and retries while a printer answers that it is busy): the
    // program's end does not wait for them.
    const auto until = Clock::now() + std::chrono::milliseconds(ExitWaitMs);
    for (const auto &job : m_jobs) {
        Conversation &c = *job->conversation;
        std::unique_lock lock(c.mutex);
        const bool done = c.wake.wait_until(lock, until, [&c] { return c.done; });
        lock.unlock();
        if (done)
            job->thread.join();
        else
            job->thread.detach();
    }
}

void PrintService::print(QWidget *page)
{
    auto job = std::make_unique<Job>();
    job->id = ++m_lastId;
    job->page = page;
    job->title = page->windowTitle();
    job->recording = recordClientArea(page);
    job->conversation = std::make_shared<Conversation>(this, job->id, job->title.toUtf8());
    job->guard.setSingleShot(true);
    connect(&job->guard, &QTimer::timeout, this, [this, id = job->id] { giveUp(id); });
    job->guard.start(PrintDeadlineMs + GraceMs);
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
void PrintService::makeDocument(quint64 id, int widthHmm, int lengthHmm)
{
    if (Job *j = job(id))
        j->conversation->handOver(writePdf(j->recording, j->title, paperLayout(widthHmm, lengthHmm)));
}

void PrintService::report(Job &job, PrintOutcome outcome)
{
    job.reported = true;
    job.guard.stop();
    emit finished(job.page.data(), job.title, outcome);
}

// The thread has not answered in time: tell the user now, and let the thread end on its own.
void PrintService::giveUp(quint64 id)
{
    Job *j = job(id);
    if (!j || j->reported)
        return;
    j->conversation->stop();
    report(*j, j->conversation->sending ? PrintOutcome::SendingFailed : PrintOutcome::Unreachable);
}

void PrintService::ended(quint64 id, PrintOutcome outcome)
{
    if (Job *j = job(id); j && !j->reported)
        report(*j, outcome);
    // Looked up again: whoever took the report may have let other prints end meanwhile.
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const auto &job) { return job->id == id; });
    if (it == m_jobs.end())
        return;
    (*it)->thread.join(); // it has reported: it is ending now
    m_jobs.erase(it);
}

void PrintService::converse(std::shared_ptr<Conversation> c)
{
    const PrintOutcome outcome = talk(*c);
    c->post([id = c->id, outcome](PrintService *service) { service->ended(id, outcome); });
    std::lock_guard lock(c->mutex);
    c->done = true;
    c->wake.notify_all();
}

// The whole conversation with CUPS, on the print's own thread: the default printer and its
// paper, then the job, each step bounded by the conversation's deadline.
PrintOutcome PrintService::talk(Conversation &c)
{
    cupsSetPasswordCB2(noPassword, nullptr);

    const int connectMs = std::min(ConnectTimeoutMs, c.remainingMs());
    const std::unique_ptr<http_t, void (*)(http_t *)> connection(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, &c.cancel),
        httpClose);
    http_t *http = connection.get();
    if (!http)
        return PrintOutcome::Unreachable;
    httpSetTimeout(http, PollSeconds, &Conversation::keepWaiting, &c);

    const auto freeDest = [](cups_dest_t *dest) { cupsFreeDests(1, dest); };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> dest(cupsGetNamedDest(http, nullptr, nullptr), freeDest);
    if (!dest)
        return c.noAnswer(http) ? PrintOutcome::Unreachable : PrintOutcome::NoDefaultPrinter;
    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t *)> info(cupsCopyDestInfo(http, dest.get()),
                                                                        cupsFreeDestInfo);
    if (!info)
        return c.noAnswer(http) ? PrintOutcome::Unreachable : PrintOutcome::Refused;

    // The printer's default paper; A4 where it names none.
    cups_size_t paper{};
    if (!cupsGetDestMediaDefault(http, dest.get(), info.get(), 0, &paper) || paper.width <= 0 || paper.length <= 0) {
        paper.width = 21000;
        paper.length = 29700;
    }

    c.sending = true;
    c.post([id = c.id, w = paper.width, l = paper.length](PrintService *service) { service->makeDocument(id, w, l); });
    QByteArray document;
    {
        std::unique_lock lock(c.mutex);
        c.wake.wait_until(lock, c.deadline, [&c] { return c.documentReady || c.cancelled(); });
        document = c.document;
    }
    if (document.isEmpty())
        return PrintOutcome::SendingFailed;

    int jobId = 0;
    if (cupsCreateDestJob(http, dest.get(), info.get(), &jobId, c.title.constData(), 0, nullptr)
            > IPP_STATUS_OK_CONFLICTING
        || jobId <= 0)
        return c.noAnswer(http) ? PrintOutcome::SendingFailed : PrintOutcome::Refused;

    // A job the printer turned down is cancelled while the connection still works, so that
    // it does not wait in the queue for a document that will never come.
    const auto failed = [&] {
        if (c.noAnswer(http))
            return PrintOutcome::SendingFailed;
        cupsCancelDestJob(http, dest.get(), jobId);
        return PrintOutcome::Refused;
    };
    if (cupsStartDestDocument(http, dest.get(), info.get(), jobId, c.title.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE)
        return failed();
    for (qsizetype at = 0; at < document.size(); at += ChunkBytes) {
        const size_t length = size_t(std::min(ChunkBytes, document.size() - at));
        if (cupsWriteRequestData(http, document.constData() + at, length) != HTTP_STATUS_CONTINUE)
            return failed();
    }
    // A response that never came leaves the status of the previous one: look at the
    // connection too.
    if (cupsFinishDestDocument(http, dest.get(), info.get()) > IPP_STATUS_OK_CONFLICTING || c.noAnswer(http))
        return failed();
    return PrintOutcome::Printed;
}

} // namespace lm
