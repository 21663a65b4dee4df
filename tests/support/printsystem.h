#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <functional>
#include <list>
#include <thread>

class QMessageBox;
typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

// Fixtures for the print tests: a print server that misbehaves on demand, an environment
// that points the print system's library at it, and a watch on the UI thread.
namespace lm::test {

// A print server on 127.0.0.1, on a port of its own, that speaks IPP through libcups' own
// server-side functions, each connection on a thread of its own (as a real one does, so
// that a second connection is answered while the first is stuck). It has one printer, the
// default, and behaves as told.
class FakeIppServer {
public:
    enum class Behaviour {
        Prints,             // takes the job and the whole document
        NoDefaultPrinter,   // answers that there is no default printer
        UndescribedPrinter, // names its default printer, then cannot describe it
        RefusesJobs,        // answers Create-Job: the printer is not accepting jobs
        RefusesDocument,    // takes the whole document, then answers that it cannot print it
        StallsMidJob,       // reads the start of the document, then neither reads nor answers
        DropsMidJob,        // reads the start of the document, then closes the connection
        NeverAnswers,       // accepts connections and says nothing
        AlwaysBusy,         // names its printer, then answers every question on it: busy
        AsksForEncryption,  // answers the first request "426 Upgrade Required", then says nothing
        RefusesConnections, // listens on no port: every connection is refused
    };

    // The printable margins the printer gives for each of its papers, in hundredths of a
    // millimetre: none of them the usual defaults, so that a print shows where they came from.
    static constexpr int LeftMargin = 500, TopMargin = 800, RightMargin = 300, BottomMargin = 400;

    // The printer and how it answers. Papers are PWG names.
    struct Setup {
        Behaviour behaviour = Behaviour::Prints;
        QByteArray mediaDefault = "iso_a4_210x297mm";    // media-default; empty: blank, as CUPS 2.4 leaves it for some sizes
        QByteArray mediaColDefault = "iso_a4_210x297mm"; // the paper media-col-default describes; empty: none given
        bool namesMedia = true; // false: no media attribute at all, as a raw queue or a class has
        int answerDelayMs = 0;  // every answer (a go-ahead to send a body, and a response) is held this long
        int bodyDelayMs = 0;    // the body of every response comes this long after its headers
        int jobDelayMs = 0;     // the answer to Create-Job is held this long more
        bool held = false;      // every response is held until release()
    };

    explicit FakeIppServer(const Setup &setup);
    ~FakeIppServer();

    // host:port, for CUPS_SERVER.
    QByteArray address() const;
    // The documents received whole, in order: the bytes the print system would print.
    QList<QByteArray> documents() const;
    // The names of the IPP operations received ("Create-Job"), in order, and "OPTIONS" for
    // a request to encrypt the connection.
    QStringList operations() const;
    // The jobs a Cancel-Job named, in order; the first job made is 1.
    QList<int> cancelledJobs() const;
    // Lets the responses held go.
    void release();

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void run();
    void serve(http_t *client);
    bool answer(http_t *client, ipp_t *request, ipp_t *response);
    void record(const QString &operation);
    void holdAnswer(int delayMs);
    void stall();
    static int keepWaiting(http_t *, void *self);

    const Setup m_setup;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::atomic<int> m_requests{0};
    mutable QMutex m_mutex;
    QList<QByteArray> m_documents;
    QStringList m_operations;
    QList<int> m_cancelled;
    int m_lastJob = 0;
    std::thread m_thread;
    std::list<std::thread> m_clients; // touched by m_thread only, until it has ended
};

// While it lives: the print system's library talks to the given server only (no
// client.conf, lpoptions, PRINTER or LPDEST of the machine's), and the program runs from a
// fresh working folder (or the one given) with a fresh temporary folder, so that whatever
// a print leaves behind shows.
class PrintSandbox {
public:
    explicit PrintSandbox(const QByteArray &server, const QString &workingFolder = {});
    ~PrintSandbox();
    PrintSandbox(const PrintSandbox &) = delete;
    PrintSandbox &operator=(const PrintSandbox &) = delete;

    // What is now in the sandbox's own working and temporary folders.
    QStringList leftovers() const;

private:
    QTemporaryDir m_root;
    QString m_previousFolder;
    QByteArray m_previousTmp;
    bool m_hadTmp = false;
};

// Ticks every 10 ms on the UI thread and keeps the longest time between two ticks: how long
// the pages went without handling an event. Time the UI thread spent ready to run while the
// machine's processors ran others (its run-queue delay, as the kernel counts it) is left
// out: that is the machine being busy, not the program holding up its pages.
class UiPulse : public QObject {
    Q_OBJECT
public:
    UiPulse();
    qint64 longestGapMs() const;
    // Runs a step of the test's own (opening a page, say) without counting its time.
    void notCounting(const std::function<void()> &step);

private:
    // The UI thread's time on the pulse's clock, less its run-queue delay so far.
    qint64 ownTimeMs() const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Every message box that exists, shown or not.
QList<QMessageBox *> messageBoxes();

} // namespace lm::test
