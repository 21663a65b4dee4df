#pragma once

#include <QObject>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <thread>
#include <vector>

class QWidget;

namespace lm {

// The longest the print system may stay silent while the program waits for one of its
// answers. Past it the print is given up and the user is told. An answer that is coming,
// however slowly, is waited for.
inline constexpr int PrintDeadlineMs = 10000;

// When the program ends while a print waits for the answer that makes its job, that answer
// is waited for this long at most, so that the job it names can be cancelled; cancelling a
// job takes this long at most too.
inline constexpr int PrintEndingMs = 2000;

// How a print ended.
enum class PrintOutcome {
    Printed,          // the print system took the whole document and said so
    NoDefaultPrinter, // the print system answered, but names no default printer it can describe
    Unreachable,      // the print system could not be reached, or stopped answering before the sheet was sent
    Refused,          // the printer turned the job or the sheet down, or its paper cannot hold the sheet
    SendingFailed,    // the connection was lost, or went silent, while the sheet was sent
};

// The short French message the user gets when a sheet was not printed; empty for Printed.
QString printOutcomeMessage(PrintOutcome outcome);

// Prints pages on the system's default printer, with no dialog, without holding up the
// pages. print() records the page's client area as it shows at that moment and returns at
// once. The conversation with CUPS runs on a thread of its own, over connections of its
// own, and gives up when CUPS stays silent for the deadline while an answer is awaited;
// the PDF document is made in memory on the UI thread, one document per pass of the event
// loop, on the default printer's paper, and streamed to the job: no file is written. A job
// that was made for a print that then fails is cancelled. finished() reports the outcome
// on the UI thread, once per print.
class PrintService : public QObject {
    Q_OBJECT
public:
    // deadlineMs: how long the print system may stay silent when an answer is awaited.
    explicit PrintService(int deadlineMs = PrintDeadlineMs, QObject *parent = nullptr);
    // Ends the prints still under way and waits for their threads: a print with no job yet
    // ends at once; one whose job is being made gets that job's answer (PrintEndingMs at
    // most) and cancels it; a job already made is cancelled (PrintEndingMs at most). The
    // same happens for every service still alive when the process exits (exit() included).
    ~PrintService() override;

    void print(QWidget *page);

    // Prints whose outcome has not been reported yet.
    int pending() const;

signals:
    // page is null when the page has gone since; title is its caption at the click.
    void finished(QWidget *page, const QString &title, lm::PrintOutcome outcome);

private:
    struct Conversation;
    struct Job;
    friend void endPrintsAtExit();
    static void converse(std::shared_ptr<Conversation> conversation);
    static PrintOutcome talk(Conversation &conversation);
    Job *job(quint64 id) const;
    void wantDocument(quint64 id, const QPageLayout &paper);
    void makeNextDocument();
    void ended(quint64 id, PrintOutcome outcome);
    void shutDown();
    void joinEnded();

    const int m_deadlineMs;
    std::vector<std::unique_ptr<Job>> m_jobs;
    std::vector<std::thread> m_ended; // threads of prints that have reported, to be joined
    quint64 m_lastId = 0;
    std::deque<std::pair<quint64, QPageLayout>> m_wanted; // documents asked for, oldest first
    QTimer m_documentTimer; // makes one of them per pass of the event loop
    bool m_shutDown = false;
};

} // namespace lm
