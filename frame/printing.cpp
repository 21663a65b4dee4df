#include "frame/printing.h"

#include "frame/page.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>

#include <cups/cups.h>

#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace lm {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using Ipp = std::unique_ptr<ipp_t, void (*)(ipp_t *)>;
Ipp own(ipp_t *ipp) { return Ipp(ipp, ippDelete); }

// While a connection is being made (its encryption included), how often a wait stops to
// ask whether to go on: the socket is not within reach of a stop until it is made.
constexpr double ConnectingPollSeconds = 0.1;
// The shortest time the print system's library is given to connect to an address that has
// just accepted a connection of ours; a stop is heard between two such attempts.
constexpr int ConnectAttemptMs = 250;
// The document goes to the print system in pieces of this size.
constexpr qsizetype ChunkBytes = 64 * 1024;
// A4, for a printer that names no paper at all, in hundredths of a millimetre.
constexpr int A4Width = 21000, A4Length = 29700;

const QString NotPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");

// Records the client area's drawing as painting commands, as it shows at this moment.
// Handed a printer directly, QWidget::render paints the whole area into one bitmap;
// replayed from a recording, text, lines and fills reach the printer as vectors and only
// the pictures stay bitmaps.
QPicture recordClientArea(QWidget *client)
{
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

// A paper: its size and its printable margins, in hundredths of a millimetre.
struct Paper {
    int width = 0, length = 0, left = 0, top = 0, right = 0, bottom = 0;

    bool valid() const { return width > 0 && length > 0 && left >= 0 && top >= 0 && right >= 0 && bottom >= 0; }

    // Whether an area of that many pixels, at 96 to the inch, fits inside the margins.
    bool holds(QSize pixels) const
    {
        const qint64 across = qint64(width) - left - right, down = qint64(length) - top - bottom;
        return across * 96 >= qint64(pixels.width()) * 2540 && down * 96 >= qint64(pixels.height()) * 2540;
    }

    // Exactly this size, not the nearest standard paper: the printer prints on this one.
    QPageLayout layout() const
    {
        const QPageSize size(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        return QPageLayout(size, QPageLayout::Portrait,
                           QMarginsF(left / 100.0, top / 100.0, right / 100.0, bottom / 100.0), QPageLayout::Millimeter);
    }
};

int integerOf(ipp_t *collection, const char *name)
{
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

// The paper a media collection describes.
Paper paperOf(ipp_t *media)
{
    ipp_t *size = ippGetCollection(ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
    return {integerOf(size, "x-dimension"), integerOf(size, "y-dimension"), integerOf(media, "media-left-margin"),
            integerOf(media, "media-top-margin"), integerOf(media, "media-right-margin"),
            integerOf(media, "media-bottom-margin")};
}

// The printer's default paper: the size and margins of its default media collection; where
// it gives none, the size its default paper's name stands for (a custom size's name says
// it), with the margins its list of media gives that size; A4 with no margins when it names
// no paper at all (a raw queue, a class). None when what it names cannot be made out.
std::optional<Paper> defaultPaper(ipp_t *printer)
{
    ipp_attribute_t *collection = ippFindAttribute(printer, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    if (const Paper given = paperOf(ippGetCollection(collection, 0)); given.valid())
        return given;
    const char *name = ippGetString(ippFindAttribute(printer, "media-default", IPP_TAG_ZERO), 0, nullptr);
    if (!name || !*name) {
        if (collection)
            return std::nullopt;
        return Paper{A4Width, A4Length};
    }
    const pwg_media_t *named = pwgMediaForPWG(name);
    if (!named)
        return std::nullopt;
    ipp_attribute_t *media = ippFindAttribute(printer, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
    for (int i = 0; i < ippGetCount(media); ++i)
        if (const Paper entry = paperOf(ippGetCollection(media, i));
            entry.width == named->width && entry.length == named->length && entry.valid())
            return entry;
    return Paper{named->width, named->length};
}

// The default printer the user chose on this machine, if any, looked for where the print
// system's own commands look: the LPDEST and PRINTER variables ("lp" in PRINTER is what some
// systems set for everyone, not a choice), then the "Default" line of the user's lpoptions
// file, then of the machine's. Empty: the print system names the default printer.
QByteArray chosenDefaultPrinter()
{
    for (const char *variable : {"LPDEST", "PRINTER"}) {
        const QByteArray name = qgetenv(variable).split('/').constFirst();
        if (!name.isEmpty() && !(name == "lp" && qstrcmp(variable, "PRINTER") == 0))
            return name;
    }
    const QByteArray root = qEnvironmentVariableIsSet("CUPS_SERVERROOT") ? qgetenv("CUPS_SERVERROOT")
                                                                         : QByteArray("/etc/cups");
    for (const QByteArray &path : {qgetenv("HOME") + "/.cups/lpoptions", root + "/lpoptions"}) {
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
                return words[1].split('/').constFirst();
        }
    }
    return {};
}

// The path of an IPP address, where requests about it are sent.
QByteArray resourceOf(const char *uri)
{
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                        resource, sizeof resource)
        < HTTP_URI_STATUS_OK)
        return "/";
    return resource;
}

// How the waits of one exchange with the print system end: when it has been silent for the
// deadline since the last request or the last sign of life, at a hard limit, or at once on
// a stop. Every wait of the print system's library asks keepWaiting() whether to go on.
struct Listener {
    explicit Listener(milliseconds silence, Clock::time_point hardLimit = Clock::time_point::max())
        : deadline(silence), until(hardLimit)
    {
    }
    virtual ~Listener() = default;

    const milliseconds deadline;
    const Clock::time_point until;
    Clock::time_point heardAt = Clock::now();
    bool gaveUp = false; // a wait ended on the deadline, the limit or a stop

    virtual bool stopped() const { return false; }
    // A descriptor that becomes readable on a stop; -1: none.
    virtual int wakeDescriptor() const { return -1; }
    // The connection being talked over, so that a stop can shut it down; and its end.
    virtual void attach(http_t *) {}
    virtual void detach() {}

    // A request is about to go, or the print system has just shown a sign of life: the
    // answer gets the whole deadline.
    void expectAnswer()
    {
        heardAt = Clock::now();
        gaveUp = false;
    }
    Clock::time_point limit() const { return std::min(until, heardAt + deadline); }
    bool listening()
    {
        if (!gaveUp && (stopped() || Clock::now() >= limit()))
            gaveUp = true;
        return !gaveUp;
    }
    static int keepWaiting(http_t *, void *listener) { return static_cast<Listener *>(listener)->listening() ? 1 : 0; }
};

// Connects to every address at once, with no wait inside connect(), and returns the first
// that accepts; none when none does before the listener gives up. A stop ends the wait at
// once (the listener's wake-up descriptor is watched with the sockets).
http_addrlist_t *firstToAccept(Listener &listener, http_addrlist_t *addresses)
{
    std::vector<pollfd> polled;
    std::vector<http_addrlist_t *> tried;
    http_addrlist_t *accepted = nullptr;
    for (http_addrlist_t *address = addresses; address && !accepted; address = address->next) {
        const int fd = socket(httpAddrFamily(&address->addr), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        if (connect(fd, &address->addr.addr, socklen_t(httpAddrLength(&address->addr))) == 0)
            accepted = address;
        else if (errno != EINPROGRESS) {
            close(fd);
            continue;
        }
        polled.push_back({fd, POLLOUT, 0});
        tried.push_back(address);
    }
    const size_t sockets = polled.size();
    polled.push_back({listener.wakeDescriptor(), POLLIN, 0}); // poll() skips a negative descriptor
    const auto trying = [&] {
        return std::any_of(polled.begin(), polled.begin() + qsizetype(sockets), [](const pollfd &p) { return p.fd >= 0; });
    };
    while (!accepted && trying() && listener.listening()) {
        const auto left = std::chrono::ceil<milliseconds>(listener.limit() - Clock::now()).count();
        if (poll(polled.data(), polled.size(), int(std::clamp<qint64>(left, 0, INT_MAX))) < 0 && errno != EINTR)
            break;
        for (size_t i = 0; i < sockets && !accepted; ++i) {
            if (polled[i].fd < 0 || !polled[i].revents)
                continue;
            int error = 0;
            socklen_t length = sizeof error;
            if (getsockopt(polled[i].fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                accepted = tried[i];
            else {
                close(polled[i].fd);
                polled[i].fd = -1;
            }
        }
    }
    for (size_t i = 0; i < sockets; ++i)
        if (polled[i].fd >= 0)
            close(polled[i].fd);
    return accepted;
}

// One connection to the print system, made and used so that every wait in it ends at the
// listener's deadline or on a stop. The print system's library reconnects by itself before a
// request on a connection it finds failed, refused or closing, with half a minute's wait
// out of anyone's reach: such a connection is closed here, and the next request makes one
// of its own.
class Link {
public:
    explicit Link(Listener &listener) : m_listener(listener) {}
    ~Link() { close(); }
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    http_t *get() const { return m_http; }

    bool ready() const
    {
        if (!m_http || httpGetFd(m_http) < 0 || httpGetState(m_http) != HTTP_STATE_WAITING || httpGetPending(m_http))
            return false;
        const http_status_t status = httpGetStatus(m_http);
        return status != HTTP_STATUS_ERROR && status < HTTP_STATUS_BAD_REQUEST
               && strcasecmp(httpGetField(m_http, HTTP_FIELD_CONNECTION), "close") != 0;
    }

    // The server asked for encryption ("426 Upgrade Required"): the next connection has it.
    void requireEncryption() { m_encryption = HTTP_ENCRYPTION_REQUIRED; }

    bool open();

    void close()
    {
        if (!m_http)
            return;
        m_listener.detach();
        httpClose(m_http);
        m_http = nullptr;
    }

private:
    Listener &m_listener;
    http_encryption_t m_encryption = cupsEncryption();
    http_t *m_http = nullptr;
};

bool Link::open()
{
    close();
    m_listener.expectAnswer();
    const char *host = cupsServer();
    const int port = ippPort();
    // Looking the server's name up is the one wait that a stop cannot end: the system's
    // resolver bounds it (a local socket or a numeric address needs none).
    std::unique_ptr<http_addrlist_t, void (*)(http_addrlist_t *)> addresses(
        httpAddrGetList(host, AF_UNSPEC, QByteArray::number(port).constData()), httpAddrFreeList);
    if (!addresses)
        return false;
    http_addrlist_t *accepted = addresses.get();
    int attemptMs = ConnectAttemptMs;
    if (host[0] != '/') { // a local socket connects at once or not at all
        const auto started = Clock::now();
        accepted = firstToAccept(m_listener, addresses.get());
        if (!accepted)
            return false;
        attemptMs = std::max(attemptMs, int(4 * std::chrono::duration_cast<milliseconds>(Clock::now() - started).count()));
    }
    // The library connects again, to that address only, in short attempts; the encryption
    // that is asked for on the connection comes once the timeout callback is set.
    std::unique_ptr<http_addrlist_t, void (*)(http_addrlist_t *)> one(httpAddrCopyList(accepted), httpAddrFreeList);
    if (!one)
        return false;
    httpAddrFreeList(one->next);
    one->next = nullptr;
    const http_encryption_t atConnect = m_encryption == HTTP_ENCRYPTION_REQUIRED ? HTTP_ENCRYPTION_IF_REQUESTED
                                                                                : m_encryption;
    m_http = httpConnect2(host, port, one.get(), AF_UNSPEC, atConnect, 1, 0, nullptr);
    if (!m_http)
        return false;
    httpSetTimeout(m_http, ConnectingPollSeconds, &Listener::keepWaiting, &m_listener);
    while (httpReconnect2(m_http, attemptMs, nullptr) != 0)
        if (httpError(m_http) != ETIMEDOUT || !m_listener.listening()) {
            close();
            return false;
        }
    m_listener.attach(m_http);
    if (m_encryption == HTTP_ENCRYPTION_REQUIRED && !httpIsEncrypted(m_http)
        && (httpEncryption(m_http, HTTP_ENCRYPTION_REQUIRED) != 0 || httpGetFd(m_http) < 0)) {
        close();
        return false;
    }
    // From here on one wait may last the whole deadline: the library reads the body of an
    // answer in a single wait of that length, without asking the callback, and a body may
    // come well after its headers. A stop shuts the socket down, which ends any wait at once.
    httpSetTimeout(m_http, std::chrono::duration<double>(m_listener.deadline).count(), &Listener::keepWaiting,
                   &m_listener);
    return true;
}

// What the print system said to a request. heard: it answered, a refusal included; a
// connection lost, a silence until the deadline or a stop is no answer. response: its IPP
// response, when it answered the request with one.
struct Reply {
    Ipp response = own(nullptr);
    bool heard = false;

    ipp_status_t status() const { return response ? ippGetStatusCode(response.get()) : IPP_STATUS_ERROR_INTERNAL; }
    bool accepted() const { return response && status() <= IPP_STATUS_OK_CONFLICTING; }
};

// Sends one request (with the document after it, if any) and reads the answer, on the
// link's connection or a new one. A server that asks for encryption gets the request again
// over an encrypted connection, once.
Reply ask(Listener &listener, Link &link, ipp_t *request, const char *resource, const QByteArray &document = {})
{
    for (bool upgraded = false;;) {
        if (!link.ready() && !link.open())
            return {};
        http_t *http = link.get();
        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(http, ippLength(request) + size_t(document.size()));
        listener.expectAnswer();
        bool sent = httpPost(http, resource) == 0;
        ippSetState(request, IPP_STATE_IDLE);
        for (ipp_state_t state = IPP_STATE_IDLE; sent && state != IPP_STATE_DATA;)
            sent = (state = ippWrite(http, request)) != IPP_STATE_ERROR;
        for (qsizetype at = 0; sent && at < document.size(); at += ChunkBytes) {
            listener.expectAnswer();
            sent = httpWrite2(http, document.constData() + at, size_t(std::min(ChunkBytes, document.size() - at))) >= 0;
        }
        http_status_t status = HTTP_STATUS_ERROR;
        if (sent) {
            listener.expectAnswer();
            while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE && httpGetState(http) != HTTP_STATE_WAITING) {
            }
        }
        Reply reply;
        if (status == HTTP_STATUS_OK) {
            reply.response = own(ippNew());
            ipp_state_t state;
            while ((state = ippRead(http, reply.response.get())) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
            }
            if (state == IPP_STATE_ERROR)
                reply.response.reset();
        }
        reply.heard = !listener.gaveUp && status != HTTP_STATUS_ERROR && (status != HTTP_STATUS_OK || reply.response);
        if (!link.ready())
            link.close();
        if (status == HTTP_STATUS_UPGRADE_REQUIRED && !upgraded) {
            upgraded = true;
            link.requireEncryption();
            continue;
        }
        return reply;
    }
}

Ipp newRequest(ipp_op_t operation, const char *uri)
{
    Ipp request = own(ippNewRequest(operation));
    if (uri)
        ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// Cancels a job over a connection of its own, PrintEndingMs at most in all: the connection
// the job was made on may be lost, silent or shut down, and the print may be ending.
void cancelJob(const QByteArray &uri, int jobId)
{
    Listener listener(milliseconds(PrintEndingMs), Clock::now() + milliseconds(PrintEndingMs));
    Link link(listener);
    const Ipp request = newRequest(IPP_OP_CANCEL_JOB, uri.constData());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ask(listener, link, request.get(), resourceOf(uri.constData()).constData());
}

// The print services alive in the process, for the hook that ends their prints at exit.
struct LiveServices {
    std::mutex mutex;
    std::vector<PrintService *> services;
    bool hooked = false;
};

// Never destroyed: the exit hook may run after the destructors of other static objects.
LiveServices &liveServices()
{
    static auto *live = new LiveServices;
    return *live;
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

// What the UI thread and a print's own thread share. The thread owns the connections; the
// UI makes the document when the thread asks for it, and may stop the conversation.
struct PrintService::Conversation : Listener {
    // How far a stop has gone: the one flag every wait of the conversation looks at.
    enum : int {
        Running,
        Ending, // stopped once the job being made has its answer
        Stopped,
    };

    Conversation(PrintService *service, quint64 number, QByteArray name, QSize pixels, int deadlineMs)
        : Listener(milliseconds(deadlineMs)), id(number), title(std::move(name)), size(pixels), owner(service)
    {
    }
    ~Conversation() override
    {
        if (wake >= 0)
            ::close(wake);
    }

    const quint64 id;
    const QByteArray title; // UTF-8, for the job's and the document's name
    const QSize size;       // the client area, in pixels
    std::atomic<int> state{Running};
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); // readable once stopped

    std::mutex mutex;
    std::condition_variable changed;
    PrintService *owner; // null once the service is ending
    bool makingJob = false;
    bool documentReady = false;
    QByteArray document; // empty if it could not be made
    int socket = -1;     // a duplicate of the connection's socket, to shut it down on a stop

    bool stopped() const override { return state.load() == Stopped; }
    bool ending() const { return state.load() != Running; }
    int wakeDescriptor() const override { return wake; }

    void attach(http_t *http) override
    {
        std::lock_guard lock(mutex);
        socket = fcntl(httpGetFd(http), F_DUPFD_CLOEXEC, 0);
        if (socket >= 0 && stopped())
            shutdown(socket, SHUT_RDWR);
    }

    void detach() override
    {
        std::lock_guard lock(mutex);
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }

    // From the UI thread: every wait ends at once, but the answer to a job being made, which
    // names the job to cancel, is still read until stopNow().
    void stop()
    {
        std::unique_lock lock(mutex);
        owner = nullptr;
        if (makingJob) {
            int running = Running;
            state.compare_exchange_strong(running, Ending);
            return;
        }
        lock.unlock();
        stopNow();
    }

    void stopNow()
    {
        {
            std::lock_guard lock(mutex);
            state = Stopped;
            if (socket >= 0)
                shutdown(socket, SHUT_RDWR);
            const quint64 one = 1;
            if (write(wake, &one, sizeof one) < 0) {
                // Already readable: the counter is full.
            }
        }
        changed.notify_all();
    }

    // From the UI thread: waits until the job being made has its answer, or until then.
    void awaitJobAnswer(Clock::time_point time)
    {
        std::unique_lock lock(mutex);
        changed.wait_until(lock, time, [this] { return !makingJob; });
    }

    // On the thread: a job is about to be made; false when the print is ending already.
    bool beginJob()
    {
        std::lock_guard lock(mutex);
        makingJob = state.load() == Running;
        return makingJob;
    }

    void jobAnswered()
    {
        {
            std::lock_guard lock(mutex);
            makingJob = false;
        }
        changed.notify_all();
    }

    // On the thread: waits until then; false when the print is ending.
    bool pauseUntil(Clock::time_point time)
    {
        std::unique_lock lock(mutex);
        changed.wait_until(lock, time, [this] { return ending(); });
        return !ending();
    }

    // From the UI thread: the document to send, empty if it could not be made.
    void handOver(const QByteArray &bytes)
    {
        {
            std::lock_guard lock(mutex);
            document = bytes;
            documentReady = true;
        }
        changed.notify_all();
    }

    // On the thread: has the UI make the document, and waits for it; empty if it could not
    // be made, or when the print is ending.
    QByteArray awaitDocument(const QPageLayout &paper)
    {
        post([number = id, paper](PrintService *service) { service->wantDocument(number, paper); });
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return documentReady || ending(); });
        return ending() ? QByteArray() : document;
    }

    // Hands fn to the service on the UI thread, if the service is not ending.
    template <typename Fn>
    void post(Fn fn)
    {
        std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, [service = owner, fn = std::move(fn)] { fn(service); },
                                      Qt::QueuedConnection);
    }

    // Asks again while the printer answers that it is busy, after 1, 1, 2, 3, 5... seconds
    // of waiting on the conversation (a stop ends the wait); a printer busy for the whole
    // deadline is as good as silent: no answer.
    Reply askPatiently(Link &link, ipp_t *request, const char *resource, const QByteArray &body = {})
    {
        const auto busySince = Clock::now();
        for (int delay = 1, before = 0;; std::tie(delay, before) = std::pair(delay + before, delay)) {
            Reply reply = ask(*this, link, request, resource, body);
            if (reply.status() != IPP_STATUS_ERROR_BUSY)
                return reply;
            const auto giveUp = busySince + deadline;
            if (!pauseUntil(std::min(Clock::now() + std::chrono::seconds(delay), giveUp)) || Clock::now() >= giveUp)
                return {};
        }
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

// Ends the prints of every service still alive as the process exits, exit() included (as
// when the display goes away): no job of theirs stays queued.
void endPrintsAtExit()
{
    std::vector<PrintService *> services;
    {
        LiveServices &live = liveServices();
        std::lock_guard lock(live.mutex);
        services = live.services;
    }
    for (PrintService *service : services)
        service->shutDown();
}

PrintService::PrintService(int deadlineMs, QObject *parent) : QObject(parent), m_deadlineMs(deadlineMs)
{
    m_documentTimer.setInterval(0);
    connect(&m_documentTimer, &QTimer::timeout, this, &PrintService::makeNextDocument);
    LiveServices &live = liveServices();
    std::lock_guard lock(live.mutex);
    if (!live.hooked)
        live.hooked = std::atexit(endPrintsAtExit) == 0;
    live.services.push_back(this);
}

PrintService::~PrintService()
{
    shutDown();
    LiveServices &live = liveServices();
    std::lock_guard lock(live.mutex);
    live.services.erase(std::remove(live.services.begin(), live.services.end(), this), live.services.end());
}

// Stops every print; a job being made gets its answer (PrintEndingMs at most, for all of
// them together), and every thread is joined. Once only, whoever calls it first.
void PrintService::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_documentTimer.stop();
    m_wanted.clear();
    for (const auto &job : m_jobs)
        job->conversation->stop();
    const auto until = Clock::now() + milliseconds(PrintEndingMs);
    for (const auto &job : m_jobs) {
        job->conversation->awaitJobAnswer(until);
        job->conversation->stopNow();
    }
    for (const auto &job : m_jobs)
        if (job->thread.joinable())
            job->thread.join();
    joinEnded();
}

void PrintService::joinEnded()
{
    for (std::thread &thread : m_ended)
        thread.join();
    m_ended.clear();
}

void PrintService::print(QWidget *page)
{
    if (m_shutDown)
        return;
    joinEnded(); // long over by now
    auto *asPage = qobject_cast<Page *>(page);
    QWidget *client = asPage ? asPage->clientArea() : page;
    auto job = std::make_unique<Job>();
    job->id = ++m_lastId;
    job->page = page;
    job->title = page->windowTitle();
    job->recording = recordClientArea(client);
    job->conversation = std::make_shared<Conversation>(this, job->id, job->title.toUtf8(), client->size(), m_deadlineMs);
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

// Documents are made on the UI thread, where pictures may be drawn, one per pass of the
// event loop: when many prints want theirs at once, the pages answer between two of them.
void PrintService::wantDocument(quint64 id, const QPageLayout &paper)
{
    m_wanted.emplace_back(id, paper);
    m_documentTimer.start();
}

void PrintService::makeNextDocument()
{
    if (m_wanted.empty()) {
        m_documentTimer.stop();
        return;
    }
    const auto [id, paper] = m_wanted.front();
    m_wanted.pop_front();
    if (m_wanted.empty())
        m_documentTimer.stop();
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
    // It has reported and is ending now, but a busy machine may keep it from its last
    // steps for a while: it is joined later, not on this pass of the pages' event loop.
    m_ended.push_back(std::move((*it)->thread));
    m_jobs.erase(it);
}

void PrintService::converse(std::shared_ptr<Conversation> c)
{
    const PrintOutcome outcome = talk(*c);
    c->post([id = c->id, outcome](PrintService *service) { service->ended(id, outcome); });
}

// The whole conversation with CUPS, on the print's own thread: the default printer and its
// paper, the document, then the job. A failure is told by what the print system answered:
// no answer before the sheet was sent is "does not answer", none while it was sent is
// "interrupted"; once the sheet has been handed over, its answer is the outcome.
PrintOutcome PrintService::talk(Conversation &c)
{
    Link link(c);

    // The default printer's address: the user's own choice, or the one the print system names.
    QByteArray uri;
    if (const QByteArray chosen = chosenDefaultPrinter(); !chosen.isEmpty()) {
        char assembled[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", chosen.constData());
        uri = assembled;
    } else {
        const Ipp request = newRequest(IPP_OP_CUPS_GET_DEFAULT, nullptr);
        ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-uri-supported");
        const Reply reply = c.askPatiently(link, request.get(), "/");
        if (!reply.heard)
            return PrintOutcome::Unreachable;
        uri = ippGetString(ippFindAttribute(reply.response.get(), "printer-uri-supported", IPP_TAG_URI), 0, nullptr);
        if (!reply.accepted() || uri.isEmpty())
            return PrintOutcome::NoDefaultPrinter;
    }
    const QByteArray resource = resourceOf(uri.constData());

    // Its paper. A printer whose description, or whose paper, cannot be had is of no use: as
    // good as none. A paper too small for the sheet is the printer's refusal of it.
    const Ipp question = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri.constData());
    static const char *const wanted[] = {"media-col-default", "media-default", "media-col-database"};
    ippAddStrings(question.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const Reply described = c.askPatiently(link, question.get(), resource.constData());
    if (!described.heard)
        return PrintOutcome::Unreachable;
    if (!described.accepted())
        return PrintOutcome::NoDefaultPrinter;
    const std::optional<Paper> paper = defaultPaper(described.response.get());
    if (!paper)
        return PrintOutcome::NoDefaultPrinter;
    if (!paper->holds(c.size))
        return PrintOutcome::Refused;

    // A document that cannot be made for that paper is the paper's fault: the printer
    // describes none the sheet can be laid on.
    const QByteArray document = c.awaitDocument(paper->layout());
    if (c.ending())
        return PrintOutcome::Unreachable;
    if (document.isEmpty())
        return PrintOutcome::NoDefaultPrinter;

    // The job. Should the program end while its answer is awaited, the answer is still read,
    // so that the job it names is cancelled.
    if (!c.beginJob())
        return PrintOutcome::Unreachable;
    const Ipp create = newRequest(IPP_OP_CREATE_JOB, uri.constData());
    ippAddString(create.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, c.title.constData());
    const Reply made = c.askPatiently(link, create.get(), resource.constData());
    c.jobAnswered();
    const int jobId = ippGetInteger(ippFindAttribute(made.response.get(), "job-id", IPP_TAG_INTEGER), 0);
    if (c.ending()) {
        if (jobId > 0)
            cancelJob(uri, jobId);
        return PrintOutcome::Unreachable;
    }
    if (!made.heard)
        return PrintOutcome::Unreachable;
    if (!made.accepted() || jobId <= 0)
        return PrintOutcome::Refused;

    // The sheet. From here on a failed print leaves no job behind.
    const Ipp send = newRequest(IPP_OP_SEND_DOCUMENT, uri.constData());
    ippAddInteger(send.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(send.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, c.title.constData());
    ippAddString(send.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    ippAddBoolean(send.get(), IPP_TAG_OPERATION, "last-document", 1);
    const Reply sent = c.askPatiently(link, send.get(), resource.constData(), document);
    const PrintOutcome outcome = !sent.heard        ? PrintOutcome::SendingFailed
                                 : sent.accepted() ? PrintOutcome::Printed
                                                   : PrintOutcome::Refused;
    if (outcome != PrintOutcome::Printed) {
        link.close();
        cancelJob(uri, jobId);
    }
    return outcome;
}

} // namespace lm
