#include "tests/support/printsystem.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace lm::test {

namespace {

constexpr const char *PrinterName = "marvolin-test";

// A TCP socket on 127.0.0.1 with a port of the system's choice; -1 on failure.
int loopbackSocket(int *port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

void addPrinter(ipp_t *response, const QByteArray &uri, const QByteArray &media)
{
    const char *papers[] = {media.constData(), "iso_a5_148x210mm"};
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, PrinterName);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.constData());
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, media.constData());
    ippAddStrings(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-supported", 2, nullptr, papers);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 CUPS_FORMAT_PDF);
}

void refuse(ipp_t *response, ipp_status_t status, const char *message)
{
    ippSetStatusCode(response, status);
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, message);
}

} // namespace

FakeIppServer::FakeIppServer(Behaviour behaviour, const QByteArray &media) : m_behaviour(behaviour), m_media(media)
{
    m_listener = loopbackSocket(&m_port);
    if (m_listener < 0 || listen(m_listener, 8) != 0)
        qFatal("the fake print server cannot listen");
    m_thread = std::thread([this] { run(); });
}

FakeIppServer::~FakeIppServer()
{
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

QByteArray FakeIppServer::address() const
{
    return "127.0.0.1:" + QByteArray::number(m_port);
}

QList<QByteArray> FakeIppServer::documents() const
{
    QMutexLocker lock(&m_mutex);
    return m_documents;
}

QStringList FakeIppServer::operations() const
{
    QMutexLocker lock(&m_mutex);
    return m_operations;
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

int FakeIppServer::keepWaiting(http_t *, void *self)
{
    return !static_cast<FakeIppServer *>(self)->m_stop;
}

// One client at a time: the program talks over one connection a print.
void FakeIppServer::run()
{
    while (!m_stop) {
        pollfd listener{m_listener, POLLIN, 0};
        if (poll(&listener, 1, 50) <= 0)
            continue;
        http_t *client = httpAcceptConnection(m_listener, 1);
        if (!client)
            continue;
        httpSetTimeout(client, 0.05, keepWaiting, this);
        if (m_behaviour == Behaviour::NeverAnswers) {
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
            serve(client);
        }
        httpClose(client);
    }
}

void FakeIppServer::serve(http_t *client)
{
    while (!m_stop) {
        if (!httpWait(client, 50))
            continue;
        char resource[1024];
        if (httpReadRequest(client, resource, sizeof resource) != HTTP_STATE_POST)
            return; // closed by the program, or not a request of the print system
        http_status_t status;
        while ((status = httpUpdate(client)) == HTTP_STATUS_CONTINUE) {
        }
        if (status != HTTP_STATUS_OK)
            return;
        if (httpGetExpect(client) == HTTP_STATUS_CONTINUE && httpWriteResponse(client, HTTP_STATUS_CONTINUE) < 0)
            return;

        ipp_t *request = ippNew();
        ipp_state_t state;
        while ((state = ippRead(client, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
        }
        ipp_t *response = state == IPP_STATE_DATA ? ippNewResponse(request) : nullptr;
        const bool goOn = response && answer(client, request, response);
        if (goOn) {
            httpClearFields(client);
            httpSetField(client, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
            httpSetLength(client, ippLength(response));
            if (httpWriteResponse(client, HTTP_STATUS_OK) == 0) {
                while ((state = ippWrite(client, response)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
                }
                httpFlushWrite(client);
            }
        }
        ippDelete(response);
        ippDelete(request);
        if (!goOn)
            return;
    }
}

// Fills the response to one request; false to close the connection without answering.
bool FakeIppServer::answer(http_t *client, ipp_t *request, ipp_t *response)
{
    const ipp_op_t op = ippGetOperation(request);
    {
        QMutexLocker lock(&m_mutex);
        m_operations << QString::fromLatin1(ippOpString(op));
    }
    const QByteArray uri = "ipp://" + address() + "/printers/" + PrinterName;

    switch (op) {
    case IPP_OP_CUPS_GET_DEFAULT:
    case IPP_OP_GET_PRINTER_ATTRIBUTES:
        if (m_behaviour == Behaviour::AlwaysBusy && op == IPP_OP_GET_PRINTER_ATTRIBUTES)
            refuse(response, IPP_STATUS_ERROR_BUSY, "The printer is busy.");
        else if (m_behaviour == Behaviour::NoDefaultPrinter)
            refuse(response, IPP_STATUS_ERROR_NOT_FOUND, "No default printer.");
        else
            addPrinter(response, uri, m_media);
        return true;
    case IPP_OP_CREATE_JOB:
        if (m_behaviour == Behaviour::RefusesJobs) {
            refuse(response, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "The printer is not accepting jobs.");
            return true;
        }
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 1);
        ippAddString(response, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr, (uri + "/1").constData());
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_HELD);
        return true;
    case IPP_OP_SEND_DOCUMENT: {
        QByteArray document;
        char buffer[4096];
        ssize_t bytes;
        while ((bytes = httpRead2(client, buffer, sizeof buffer)) > 0) {
            document.append(buffer, bytes);
            if (m_behaviour == Behaviour::DropsMidJob)
                return false;
            if (m_behaviour == Behaviour::StallsMidJob) {
                while (!m_stop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return false;
            }
        }
        if (bytes < 0)
            return false;
        {
            QMutexLocker lock(&m_mutex);
            m_documents << document;
        }
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 1);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        return true;
    }
    default:
        return true;
    }
}

PrintSandbox::PrintSandbox(const QByteArray &server, const QString &workingFolder)
    : m_previousFolder(QDir::currentPath()), m_previousTmp(qgetenv("TMPDIR")), m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
{
    QDir root(m_root.path());
    root.mkdir("etc");
    root.mkdir("work");
    root.mkdir("tmp");
    qputenv("CUPS_SERVER", server);
    qputenv("CUPS_SERVERROOT", QFile::encodeName(root.filePath("etc")));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));
    QDir::setCurrent(workingFolder.isEmpty() ? root.filePath("work") : workingFolder);
}

PrintSandbox::~PrintSandbox()
{
    QDir::setCurrent(m_previousFolder);
    if (m_hadTmp)
        qputenv("TMPDIR", m_previousTmp);
    else
        qunsetenv("TMPDIR");
}

QStringList PrintSandbox::leftovers() const
{
    QStringList found;
    const auto filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const char *folder : {"work", "tmp"})
        for (const QString &name : QDir(m_root.filePath(folder)).entryList(filters))
            found << QStringLiteral("%1/%2").arg(folder, name);
    return found;
}

UiPulse::UiPulse()
{
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    });
    m_timer.start(10);
}

void UiPulse::notCounting(const std::function<void()> &step)
{
    m_longest = longestGapMs();
    step();
    m_last = m_clock.elapsed();
}

qint64 UiPulse::longestGapMs() const
{
    // A gap still open counts too: the UI may be held up right now.
    return qMax(m_longest, m_clock.elapsed() - m_last);
}

QList<QMessageBox *> messageBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w))
            boxes << box;
    return boxes;
}

} // namespace lm::test
