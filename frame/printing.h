#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace lm {

// The longest one print may take, from the click to the print system's last answer. Past
// it the print is given up and the user is told.
inline constexpr int PrintDeadlineMs = 10000;

// How a print ended.
enum class PrintOutcome {
    Printed,          // the print system took the whole document
    NoDefaultPrinter, // the print system answered, but names no default printer
    Unreachable,      // the print system could not be reached, or did not answer
    Refused,          // the printer answered with a refusal
    SendingFailed,    // the connection was lost, or went silent, while the job was sent
};

// The short French message the user gets when a sheet was not printed; empty for Printed.
QString printOutcomeMessage(PrintOutcome outcome);

// Prints pages on the system's default printer, with no dialog, without holding up the
// pages. print() records the page's client area as it shows at that moment and returns at
// once. The conversation with CUPS runs on a thread of its own, over a connection of its
// own, every wait bounded by PrintDeadlineMs; the PDF document is made in memory on the UI
// thread, on the default printer's paper, and streamed to the job: no file is written.
// finished() reports the outcome on the UI thread, once per print, at the latest a moment
// after the deadline.
class PrintService : public QObject {
    Q_OBJECT
public:
    explicit PrintService(QObject *parent = nullptr);
    // Cancels the prints still under way and waits for their threads.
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
    static void converse(std::shared_ptr<Conversation> conversation);
    static PrintOutcome talk(Conversation &conversation);
    Job *job(quint64 id) const;
    void makeDocument(quint64 id, int widthHmm, int lengthHmm);
    void report(Job &job, PrintOutcome outcome);
    void giveUp(quint64 id);
    void ended(quint64 id, PrintOutcome outcome);

    std::vector<std::unique_ptr<Job>> m_jobs;
    quint64 m_lastId = 0;
};

} // namespace lm
