#include "tests/support/printsystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace lm::test {

namespace {

// The one printer's name, used both as printer-name and as the last segment of every printer and
// job URI.
constexpr const char *PrinterName = "marvolin-test";

// A TCP socket on 127.0.0.1 with a port of the system's choice; -1 on failure.
int loopbackSocket(int *port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zero-initialised port lets the kernel choose a free one; getsockname then reads back
    // which port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Any failing step closes the socket if one was opened, so the caller gets only -1 and keeps
    // no descriptor.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// The papers the printer has: its default first, then A4, Letter and A5.
QList<QByteArray> papers(const QByteArray &media)
{
    QList<QByteArray> names;
    // A blank media adds no entry of its own, and a default that is one of the three is listed
    // once, first: "na_letter_8.5x11in" gives Letter, A4, A5.
    if (!media.isEmpty())
        names << media;
    for (const QByteArray &name : {QByteArray("iso_a4_210x297mm"), QByteArray("na_letter_8.5x11in"),
                                   QByteArray("iso_a5_148x210mm")})
        if (!names.contains(name))
            names << name;
    return names;
}

// One entry of the printer's paper list, or its default: the paper's size and its printable
// margins; none for a name that gives no size.
ipp_t *paperEntry(const QByteArray &name)
{
    // pwgMediaForPWG maps a PWG size name to its width and length in hundredths of a millimetre;
    // an unknown name gives null and so no entry.
    const pwg_media_t *paper = pwgMediaForPWG(name.constData());
    if (!paper)
        return nullptr;
    ipp_t *size = ippNew();
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", paper->width);
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", paper->length);
    ipp_t *entry = ippNew();
    ippAddCollection(entry, IPP_TAG_ZERO, "media-size", size);
    ippDelete(size);
    // Every paper gets the same four margins, so a test can tell margins the printer gave from any
    // default.
    ippAddInteger(entry, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-left-margin", FakeIppServer::LeftMargin);
    ippAddInteger(entry, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-top-margin", FakeIppServer::TopMargin);
    ippAddInteger(entry, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-right-margin", FakeIppServer::RightMargin);
    ippAddInteger(entry, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-bottom-margin", FakeIppServer::BottomMargin);
    return entry;
}

// Fills the printer attributes for both CUPS-Get-Default and Get-Printer-Attributes: name, URI,
// idle, accepting jobs, PDF as the one format, and the media attributes only when namesMedia is
// set.
void addPrinter(ipp_t *response, const QByteArray &uri, const FakeIppServer::Setup &setup)
{
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, PrinterName);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.constData());
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 CUPS_FORMAT_PDF);
    // Without namesMedia the response has no media-default, media-col-default, media-supported or
    // media-col-database at all.
    if (!setup.namesMedia)
        return;
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, setup.mediaDefault.constData());
    // Left out when mediaColDefault is empty or names no known size, whatever media-default says.
    if (ipp_t *entry = paperEntry(setup.mediaColDefault)) {
        ippAddCollection(response, IPP_TAG_PRINTER, "media-col-default", entry);
        ippDelete(entry);
    }
    const QList<QByteArray> names = papers(setup.mediaDefault);
    // These pointers point into the QByteArrays of names, which live until the end of this
    // function, past the ippAddStrings call.
    std::vector<const char *> supported;
    std::vector<ipp_t *> entries;
    for (const QByteArray &name : names) {
        supported.push_back(name.constData());
        // A name with no known size still appears in media-supported but has no media-col-database
        // entry, so the two lists can differ in length.
        if (ipp_t *entry = paperEntry(name))
            entries.push_back(entry);
    }
    ippAddStrings(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-supported", int(supported.size()), nullptr,
                  supported.data());
    // The const_cast is needed because ipp_t ** does not convert implicitly to const ipp_t **.
    ippAddCollections(response, IPP_TAG_PRINTER, "media-col-database", int(entries.size()),
                      const_cast<const ipp_t **>(entries.data()));
    for (ipp_t *entry : entries)
        ippDelete(entry);
}

// How long the calling thread has waited, ready to run, for a processor: the second figure
// of /proc/thread-self/schedstat, in nanoseconds; 0 where the kernel does not say.
qint64 runQueueDelayNs()
{
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // value(1) gives an empty array when the file has no second figure, and toLongLong of that is
    // 0.
    return file.readAll().split(' ').value(1).toLongLong();
}

// Turns the response into an error: an IPP status code plus a status-message in the operation
// group.
void refuse(ipp_t *response, ipp_status_t status, const char *message)
{
    ippSetStatusCode(response, status);
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, message);
}

} // namespace

FakeIppServer::FakeIppServer(const Setup &setup) : m_setup(setup)
{
    // The socket is bound for every behaviour, so address() always names a port this server holds.
    m_listener = loopbackSocket(&m_port);
    if (m_listener < 0)
        qFatal("the fake print server has no port");
    // Bound and never listening: the port stays its own, and connections to it are refused.
    if (setup.behaviour == Behaviour::RefusesConnections)
        return;
    // The backlog of 16 lets several connections queue while the accept thread sits in its 50 ms
    // poll.
    if (listen(m_listener, 16) != 0)
        qFatal("the fake print server cannot listen");
    // The accept thread starts last, after m_listener and m_port are set, because run() reads
    // them.
    m_thread = std::thread([this] { run(); });
}

FakeIppServer::~FakeIppServer()
{
    // Set first so that run(), every serve loop, stall, holdAnswer and keepWaiting see it within
    // about 50 ms.
    m_stop = true;
    // Only joined if it was started; a RefusesConnections server has no accept thread.
    if (m_thread.joinable())
        m_thread.join();
    // Only the accept thread appends to m_clients, so the list is read here only once that thread
    // has been joined.
    for (std::thread &client : m_clients)
        client.join();
    // Closed last, when no thread can poll or accept on it any more.
    close(m_listener);
}

QByteArray FakeIppServer::address() const
{
    return "127.0.0.1:" + QByteArray::number(m_port);
}

QList<QByteArray> FakeIppServer::documents() const
{
    // Returned as a copy under the mutex, because client threads append while the test reads.
    QMutexLocker lock(&m_mutex);
    return m_documents;
}

QStringList FakeIppServer::operations() const
{
    QMutexLocker lock(&m_mutex);
    return m_operations;
}

QList<int> FakeIppServer::cancelledJobs() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

void FakeIppServer::release()
{
    // Atomic, so holdAnswer loops on other threads see it at their next 5 ms check; nothing resets
    // it, so later answers are not held either.
    m_released = true;
}

void FakeIppServer::record(const QString &operation)
{
    QMutexLocker lock(&m_mutex);
    m_operations << operation;
}

int FakeIppServer::closedPort()
{
    int port = 0;
    const int fd = loopbackSocket(&port);
    if (fd < 0)
        qFatal("no free port on 127.0.0.1");
    close(fd); // bound but never listening, and now closed: connections are refused
    return port;
}

// Timeout callback for httpSetTimeout: a nonzero result tells libcups to keep waiting after each
// timeout, and zero, once m_stop is set, makes the pending read or write give up.
int FakeIppServer::keepWaiting(http_t *, void *self)
{
    return !static_cast<FakeIppServer *>(self)->m_stop;
}

void FakeIppServer::run()
{
    while (!m_stop) {
        pollfd listener{m_listener, POLLIN, 0};
        // A 50 ms poll instead of a blocking accept lets the loop notice m_stop.
        if (poll(&listener, 1, 50) <= 0)
            continue;
        http_t *client = httpAcceptConnection(m_listener, 1);
        if (!client)
            continue;
        // With 50 ms timeouts and keepWaiting, every libcups read and write on this connection
        // re-checks m_stop instead of blocking after the server ends.
        httpSetTimeout(client, 0.05, keepWaiting, this);
        // Each connection gets its own thread, so a stuck one does not hold up the next; the
        // thread closes its http_t when its work ends.
        m_clients.emplace_back([this, client] {
            if (m_setup.behaviour == Behaviour::NeverAnswers)
                stall();
            else
                serve(client);
            httpClose(client);
        });
    }
}

// Says nothing until the server goes.
void FakeIppServer::stall()
{
    while (!m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Holds an answer back for that long, and while the server holds its answers, or until the
// server goes.
void FakeIppServer::holdAnswer(int delayMs)
{
    // Waits at least delayMs, and past that for as long as held is set and release() has not come;
    // m_stop ends either wait. With 200 and release() at 50 ms, it returns at about 200 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (!m_stop && (std::chrono::steady_clock::now() < until || (m_setup.held && !m_released)))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FakeIppServer::serve(http_t *client)
{
    while (!m_stop) {
        // httpWait returns false when its 50 ms pass with no data, and the loop then re-checks
        // m_stop.
        if (!httpWait(client, 50))
            continue;
        char resource[1024];
        const http_state_t method = httpReadRequest(client, resource, sizeof resource);
        const bool asked = method == HTTP_STATE_POST || method == HTTP_STATE_OPTIONS;
        if (method == HTTP_STATE_OPTIONS)
            record(QStringLiteral("OPTIONS"));
        // m_requests counts across all connections and is compared before it goes up, so under
        // AsksForEncryption only the first POST or OPTIONS goes on; every later one stalls until
        // the server ends.
        if (asked && m_setup.behaviour == Behaviour::AsksForEncryption && m_requests++ > 0)
            return stall();
        // Anything but a POST ends the connection here, an OPTIONS included, after it has been
        // recorded.
        if (method != HTTP_STATE_POST)
            return; // closed by the program, or not a request of the print system
        http_status_t status;
        // httpUpdate reads the header fields; HTTP_STATUS_CONTINUE means more are still to come.
        while ((status = httpUpdate(client)) == HTTP_STATUS_CONTINUE) {
        }
        if (status != HTTP_STATUS_OK)
            return;
        // A client that sent Expect: 100-continue waits for this go-ahead before its IPP body, so
        // the go-ahead is held like a response.
        if (httpGetExpect(client) == HTTP_STATUS_CONTINUE) {
            holdAnswer(m_setup.answerDelayMs);
            if (httpWriteResponse(client, HTTP_STATUS_CONTINUE) < 0)
                return;
        }

        ipp_t *request = ippNew();
        ipp_state_t state;
        // Reads until the IPP header and attributes are complete (IPP_STATE_DATA); any document
        // data after them stays on the connection for answer() to read.
        while ((state = ippRead(client, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
        }
        // The first POST under AsksForEncryption is recorded, then gets only a 426 status with no
        // IPP body, and the connection ends.
        if (state == IPP_STATE_DATA && m_setup.behaviour == Behaviour::AsksForEncryption) {
            record(QString::fromLatin1(ippOpString(ippGetOperation(request))));
            ippDelete(request);
            httpClearFields(client);
            httpWriteResponse(client, HTTP_STATUS_UPGRADE_REQUIRED);
            return;
        }
        // A request that did not parse gets no response, and the connection closes.
        ipp_t *response = state == IPP_STATE_DATA ? ippNewResponse(request) : nullptr;
        const bool goOn = response && answer(client, request, response);
        if (goOn) {
            // Create-Job is held jobDelayMs on top of answerDelayMs: 100 and 300 hold it 400 ms.
            holdAnswer(m_setup.answerDelayMs
                       + (ippGetOperation(request) == IPP_OP_CREATE_JOB ? m_setup.jobDelayMs : 0));
            httpClearFields(client);
            httpSetField(client, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
            // Content-Length comes from ippLength, so the client knows the size of the body before
            // it arrives.
            httpSetLength(client, ippLength(response));
            // A result of 0 means the headers went out; bodyDelayMs then holds back the body after
            // them.
            if (httpWriteResponse(client, HTTP_STATUS_OK) == 0) {
                holdAnswer(m_setup.bodyDelayMs);
                while ((state = ippWrite(client, response)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
                }
                httpFlushWrite(client);
            }
        }
        ippDelete(response);
        ippDelete(request);
        // A false answer closes the connection; otherwise the loop waits for the next request on
        // the same connection.
        if (!goOn)
            return;
    }
}

// Fills the response to one request; false to close the connection without answering.
bool FakeIppServer::answer(http_t *client, ipp_t *request, ipp_t *response)
{
    const ipp_op_t op = ippGetOperation(request);
    // Every operation is recorded before any behaviour can refuse or drop it.
    record(QString::fromLatin1(ippOpString(op)));
    const QByteArray uri = "ipp://" + address() + "/printers/" + PrinterName;

    switch (op) {
    case IPP_OP_CUPS_GET_DEFAULT:
    case IPP_OP_GET_PRINTER_ATTRIBUTES:
        // AlwaysBusy and UndescribedPrinter refuse only Get-Printer-Attributes, so
        // CUPS-Get-Default still names the printer; NoDefaultPrinter refuses both.
        if (m_setup.behaviour == Behaviour::AlwaysBusy && op == IPP_OP_GET_PRINTER_ATTRIBUTES)
            refuse(response, IPP_STATUS_ERROR_BUSY, "The printer is busy.");
        else if (m_setup.behaviour == Behaviour::UndescribedPrinter && op == IPP_OP_GET_PRINTER_ATTRIBUTES)
            refuse(response, IPP_STATUS_ERROR_INTERNAL, "The printer's description cannot be read.");
        else if (m_setup.behaviour == Behaviour::NoDefaultPrinter)
            refuse(response, IPP_STATUS_ERROR_NOT_FOUND, "No default printer.");
        else
            addPrinter(response, uri, m_setup);
        return true;
    case IPP_OP_CREATE_JOB: {
        if (m_setup.behaviour == Behaviour::RefusesJobs) {
            refuse(response, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "The printer is not accepting jobs.");
            return true;
        }
        // m_lastJob is shared by all connections, so it is numbered under the mutex: the first job
        // is 1, then 2.
        QMutexLocker lock(&m_mutex);
        const QByteArray job = QByteArray::number(++m_lastJob);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", m_lastJob);
        ippAddString(response, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr, (uri + "/" + job).constData());
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_HELD);
        return true;
    }
    case IPP_OP_SEND_DOCUMENT: {
        QByteArray document;
        char buffer[4096];
        ssize_t bytes;
        // Reads the document data that follows the IPP attributes, 4096 bytes at a time, until
        // httpRead2 returns 0 at its end.
        while ((bytes = httpRead2(client, buffer, sizeof buffer)) > 0) {
            document.append(buffer, bytes);
            // Both mid-job behaviours act after the first chunk, so the client has started
            // sending, but the document never reaches m_documents.
            if (m_setup.behaviour == Behaviour::DropsMidJob)
                return false;
            if (m_setup.behaviour == Behaviour::StallsMidJob) {
                stall();
                return false;
            }
        }
        // A read error also closes without an answer and without recording the document.
        if (bytes < 0)
            return false;
        // The job id is taken from the request as given, not checked against the jobs made.
        const int job = ippGetInteger(ippFindAttribute(request, "job-id", IPP_TAG_INTEGER), 0);
        // RefusesDocument reads the whole document before refusing, and records nothing.
        if (m_setup.behaviour == Behaviour::RefusesDocument) {
            refuse(response, IPP_STATUS_ERROR_DOCUMENT_UNPRINTABLE, "The document cannot be printed.");
            return true;
        }
        {
            QMutexLocker lock(&m_mutex);
            m_documents << document;
        }
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", job);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        return true;
    }
    case IPP_OP_CANCEL_JOB: {
        QMutexLocker lock(&m_mutex);
        // Any Cancel-Job is recorded and answered with plain success, whatever job it names.
        m_cancelled << ippGetInteger(ippFindAttribute(request, "job-id", IPP_TAG_INTEGER), 0);
        return true;
    }
    default:
        // Any other operation gets the response as ippNewResponse made it.
        return true;
    }
}

PrintSandbox::PrintSandbox(const QByteArray &server, const QString &workingFolder)
    : m_previousFolder(QDir::currentPath()), m_previousTmp(qgetenv("TMPDIR")), m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
{
    // m_root is a QTemporaryDir, removed along with the sandbox; etc, work and tmp are made under
    // it.
    QDir root(m_root.path());
    root.mkdir("etc");
    root.mkdir("work");
    root.mkdir("tmp");
    // CUPS_SERVER sends every request to the given host:port; CUPS_SERVERROOT points at an empty
    // folder, so the machine's client.conf is not read.
    qputenv("CUPS_SERVER", server);
    qputenv("CUPS_SERVERROOT", QFile::encodeName(root.filePath("etc")));
    // Without PRINTER and LPDEST, the default printer comes from the server.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));
    QDir::setCurrent(workingFolder.isEmpty() ? root.filePath("work") : workingFolder);
}

PrintSandbox::~PrintSandbox()
{
    QDir::setCurrent(m_previousFolder);
    // TMPDIR goes back to its earlier value, or is unset if it had none.
    if (m_hadTmp)
        qputenv("TMPDIR", m_previousTmp);
    else
        qunsetenv("TMPDIR");
}

QStringList PrintSandbox::leftovers() const
{
    QStringList found;
    // Hidden and System entries are included, so dot-files and sockets left behind show too.
    const auto filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    // A file x.pdf left in work gives "work/x.pdf".
    for (const char *folder : {"work", "tmp"})
        for (const QString &name : QDir(m_root.filePath(folder)).entryList(filters))
            found << QStringLiteral("%1/%2").arg(folder, name);
    return found;
}

UiPulse::UiPulse()
{
    m_clock.start();
    // The first gap runs from construction, not from the first tick.
    m_last = ownTimeMs();
    // Each tick measures the gap since the previous tick in the thread's own time and keeps the
    // largest.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = ownTimeMs();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    });
    m_timer.start(10);
}

qint64 UiPulse::ownTimeMs() const
{
    // Elapsed ms less the delay in ns turned into ms: 1000 ms with 120000000 ns of waiting gives
    // 880. Only differences are used, so delay gathered before the clock started cancels out.
    return m_clock.elapsed() - runQueueDelayNs() / 1000000;
}

void UiPulse::notCounting(const std::function<void()> &step)
{
    // The gap open so far is folded into m_longest first, so time before the step still counts.
    m_longest = longestGapMs();
    step();
    // Restarting the gap after the step leaves the step's own time out.
    m_last = ownTimeMs();
}

// With a longest gap of 12 ms and the last tick 40 ms ago, this gives 40.
qint64 UiPulse::longestGapMs() const
{
    // A gap still open counts too: the UI may be held up right now.
    return qMax(m_longest, ownTimeMs() - m_last);
}

QList<QMessageBox *> messageBoxes()
{
    QList<QMessageBox *> boxes;
    // allWidgets lists every widget alive, top-level or not, so hidden boxes are found too.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w))
            boxes << box;
    return boxes;
}

} // namespace lm::test
