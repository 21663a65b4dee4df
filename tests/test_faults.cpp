// Faults a user can run into: clicks given faster than the program handles them, and a
// print system that fails in every way it can while a sheet prints. Nothing may crash,
// freeze or be lost, and the pages stay as they were. (Opening an address with no xdg-open
// needs a real X server: tests/e2e_faults.sh.)
#include "tests/support/harness.h"
#include "tests/support/printsystem.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <memory>

#include <unistd.h>

using namespace lm;
using namespace lm::test;

namespace {

// Queues n whole clicks on the widget at once, then lets them all be handled in a row, as
// when the user clicks faster than the handlers run.
void clickBurst(QWidget *w, int n)
{
    const QPointF centre = QRectF(w->rect()).center();
    for (int i = 0; i < n; ++i) {
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, centre, w->mapToGlobal(centre),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, centre, w->mapToGlobal(centre),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    QCoreApplication::sendPostedEvents();
    Program::settle();
}

// What the check of the pages' answering guards against is a freeze: the UI thread waiting
// on the print system, which lasts as long as the print system keeps silent, that is up to
// a row's deadline (1.5 s at the shortest). What it must let pass is the UI thread's own
// work for a print, on a busy machine: a document takes 6 to 9 ms (release build, six busy
// loops beside it), and the sanitizer build's debug code takes up to 0.45 s for the same
// steps. The limit lies well between the two in each build. How briefly the pages are held
// up while a sheet prints is a figure of the benchmark.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 AnswerMs = 1000;
#else
constexpr qint64 AnswerMs = 500;
#endif

// When many prints wake together, the pages go on answering between their documents: no
// gap longer than a tenth of a second; in the sanitizer build, where one document may take
// 0.45 s, no gap of a second (two dozen documents in one pass would take several).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 WakingAnswerMs = 1000;
#else
constexpr qint64 WakingAnswerMs = 100;
#endif

using Setup = FakeIppServer::Setup;
using Behaviour = FakeIppServer::Behaviour;

// Set in the environment of a child process of this suite that prints a sheet, then exits.
constexpr const char *ExitingChild = "MARVOLIN_TEST_PRINT_THEN_EXIT";

// The deadline most rows print with, so that waiting it out takes a moment; one row keeps
// the program's own.
constexpr int ShortDeadlineMs = 1500;

// Kinds of every page window that still exists, loaded or not.
QStringList liveWindowKinds()
{
    QStringList kinds;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *page = qobject_cast<Page *>(w))
            kinds << page->kind();
    kinds.sort();
    return kinds;
}

} // namespace

Q_DECLARE_METATYPE(lm::test::FakeIppServer::Setup)

class TestFaults : public QObject {
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void clicksFasterThanTheHandlers_data();
    void clicksFasterThanTheHandlers();
    void printSystemFaults_data();
    void printSystemFaults();
    void printUnderWayWhenTheProgramEnds_data();
    void printUnderWayWhenTheProgramEnds();
    void manyPrintsWakingTogether();
    void jobBeingMadeWhenTheProcessExits();
};

void TestFaults::initTestCase()
{
    // Whatever the machine has set up, nothing here reaches a real printer.
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(FakeIppServer::closedPort()));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestFaults::clicksFasterThanTheHandlers_data()
{
    QTest::addColumn<QStringList>("open");      // shown in this order; the last gets the clicks
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("loaded");    // afterwards
    QTest::addColumn<int>("addresses");         // open requests, one per click

    QTest::newRow("list button #25") << QStringList{"frmpokbr"} << "Command25" << 10
                                     << QStringList{"frmpokbr", "pok25"} << 0;
    QTest::newRow("Suite >>> on the start-up page") << QStringList{"frmIndex"} << "command1" << 5
                                                    << QStringList{"frmMenu"} << 0;
    QTest::newRow("page turn on the list page") << QStringList{"frmpokbr"} << "Command76" << 5
                                                << QStringList{"frmpokbr2"} << 0;
    QTest::newRow("Suite --> on comic page 1") << QStringList{"frmBd", "frmbd1p1"} << "Command2" << 5
                                               << QStringList{"frmBd", "frmbd1p2"} << 0;
    QTest::newRow("Fermer on a sheet") << QStringList{"frmpokbr", "pok25"} << "Command1" << 5
                                       << QStringList{"frmpokbr"} << 0;
    QTest::newRow("Fermer on the about box") << QStringList{"frmMenu", "frmcopi"} << "Command1" << 3
                                             << QStringList{"frmMenu"} << 0;
    QTest::newRow("hyperlink label on the links page") << QStringList{"frmlien"} << "label4" << 6
                                                       << QStringList{"frmlien"} << 6;
    QTest::newRow("banner on the links page") << QStringList{"frmlien"} << "Picture2" << 4
                                              << QStringList{"frmlien"} << 4;
    QTest::newRow("hyperlink label on the main menu") << QStringList{"frmMenu"} << "Label2" << 5
                                                      << QStringList{"frmMenu"} << 5;
}

// One instance per kind, no window left behind, one address request per click with its
// page as owner, and the program never ends on the way.
void TestFaults::clicksFasterThanTheHandlers()
{
    QFETCH(QStringList, open);
    QFETCH(QString, control);
    QFETCH(int, clicks);
    QFETCH(QStringList, loaded);
    QFETCH(int, addresses);

    Program program;
    Page *page = nullptr;
    for (const QString &kind : open)
        QVERIFY(page = program.show(kind));
    const QPointer<Page> clicked = page;
    clickBurst(controlOf(page, control), clicks);

    QCOMPARE(program.loadedKinds(), loaded);
    QStringList expectedWindows = loaded;
    expectedWindows.sort();
    QCOMPARE(liveWindowKinds(), expectedWindows);
    QCOMPARE(program.platform.ends, 0);
    QCOMPARE(program.platform.opened.size(), addresses);
    for (const auto &request : std::as_const(program.platform.opened)) {
        QCOMPARE(request.owner.data(), clicked.data());
        QCOMPARE(request.address, program.platform.opened.first().address);
    }
    for (const QString &kind : loaded)
        QVERIFY2(program.page(kind)->isVisible(), qPrintable(kind));
}

// While it lives: the print system's library asks for encryption as the user's settings
// say (CUPS_ENCRYPTION); empty: as it would anyway.
class Encryption {
public:
    explicit Encryption(const QByteArray &setting)
        : m_before(qgetenv("CUPS_ENCRYPTION")), m_had(qEnvironmentVariableIsSet("CUPS_ENCRYPTION"))
    {
        if (!setting.isEmpty())
            qputenv("CUPS_ENCRYPTION", setting);
    }
    ~Encryption()
    {
        if (m_had)
            qputenv("CUPS_ENCRYPTION", m_before);
        else
            qunsetenv("CUPS_ENCRYPTION");
    }
    Encryption(const Encryption &) = delete;
    Encryption &operator=(const Encryption &) = delete;

private:
    const QByteArray m_before;
    const bool m_had;
};

// What "Imprimer" does when the print system fails in each way it can, through the path the
// program takes (the sheet's button, the real desktop platform, libcups, a server).
void TestFaults::printSystemFaults_data()
{
    QTest::addColumn<Setup>("server");
    QTest::addColumn<QByteArray>("encryption"); // CUPS_ENCRYPTION; empty: unset
    QTest::addColumn<int>("deadlineMs");        // the print's deadline
    QTest::addColumn<QString>("folder");        // the working folder; empty: a fresh writable one
    QTest::addColumn<QString>("message");       // the one warning shown; empty: none
    QTest::addColumn<int>("jobs");              // Create-Job requests the server received
    QTest::addColumn<int>("documents");         // documents the server received whole
    QTest::addColumn<bool>("cancelled");        // the job made for the print is cancelled
    QTest::addColumn<bool>("slow");             // the outcome takes seconds: the pages are used before it

    const QString notPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");
    const QString silent = QStringLiteral("Le système d'impression ne répond pas") + notPrinted;
    const QString noPrinter = QStringLiteral("Aucune imprimante par défaut") + notPrinted;
    const QString refused = QStringLiteral("L'imprimante a refusé la fiche") + notPrinted;
    const QString cutOff = QStringLiteral("L'envoi à l'imprimante a été interrompu") + notPrinted;
    const int shortest = ShortDeadlineMs;
    const QByteArray plain;
    QTest::newRow("refused connection") << Setup{.behaviour = Behaviour::RefusesConnections} << plain << shortest
                                        << QString() << silent << 0 << 0 << false << false;
    QTest::newRow("accepts and never answers, the program's deadline")
        << Setup{.behaviour = Behaviour::NeverAnswers} << plain << PrintDeadlineMs << QString() << silent << 0 << 0
        << false << true;
    // Each answer comes after the deadline: the first one already.
    QTest::newRow("answers too late") << Setup{.answerDelayMs = 2 * shortest} << plain << shortest << QString()
                                      << silent << 0 << 0 << false << true;
    // Each answer a sixth of the deadline late: the whole print takes longer than the
    // deadline, and succeeds.
    QTest::newRow("answers late, within the deadline")
        << Setup{.answerDelayMs = shortest / 6} << plain << shortest << QString() << QString() << 1 << 1 << false
        << true;
    // Every body comes half a second after its headers, as after a packet lost on a network.
    QTest::newRow("bodies half a second after their headers")
        << Setup{.bodyDelayMs = 500} << plain << shortest << QString() << QString() << 1 << 1 << false << true;
    QTest::newRow("always busy") << Setup{.behaviour = Behaviour::AlwaysBusy} << plain << shortest << QString()
                                 << silent << 0 << 0 << false << true;
    QTest::newRow("no default printer") << Setup{.behaviour = Behaviour::NoDefaultPrinter} << plain << shortest
                                        << QString() << noPrinter << 0 << 0 << false << false;
    QTest::newRow("default printer it cannot describe")
        << Setup{.behaviour = Behaviour::UndescribedPrinter} << plain << shortest << QString() << noPrinter << 0 << 0
        << false << false;
    QTest::newRow("default paper it cannot describe")
        << Setup{.mediaDefault = "roll_of_nowhere", .mediaColDefault = "roll_of_nowhere"} << plain << shortest
        << QString() << noPrinter << 0 << 0 << false << false;
    // 3 x 5 inches: 288 pixels across at 96 to the inch, for a sheet of 430.
    QTest::newRow("default paper too small for the sheet")
        << Setup{.mediaDefault = "na_index-3x5_3x5in", .mediaColDefault = "na_index-3x5_3x5in"} << plain << shortest
        << QString() << refused << 0 << 0 << false << false;
    QTest::newRow("job refused") << Setup{.behaviour = Behaviour::RefusesJobs} << plain << shortest << QString()
                                 << refused << 1 << 0 << false << false;
    QTest::newRow("document refused") << Setup{.behaviour = Behaviour::RefusesDocument} << plain << shortest
                                      << QString() << refused << 1 << 0 << true << false;
    QTest::newRow("stalls mid-job") << Setup{.behaviour = Behaviour::StallsMidJob} << plain << shortest << QString()
                                    << cutOff << 1 << 0 << true << true;
    QTest::newRow("connection lost mid-job") << Setup{.behaviour = Behaviour::DropsMidJob} << plain << shortest
                                             << QString() << cutOff << 1 << 0 << true << false;
    // The encryption is asked for on the connection, and the server says nothing to it.
    QTest::newRow("encryption required, the server silent")
        << Setup{.behaviour = Behaviour::NeverAnswers} << QByteArray("Required") << shortest << QString() << silent
        << 0 << 0 << false << true;
    QTest::newRow("the server asks for encryption, then is silent")
        << Setup{.behaviour = Behaviour::AsksForEncryption} << plain << shortest << QString() << silent << 0 << 0
        << false << true;
    QTest::newRow("printed") << Setup{} << plain << shortest << QString() << QString() << 1 << 1 << false << false;
    QTest::newRow("read-only working folder") << Setup{} << plain << shortest << QStringLiteral("/sys") << QString()
                                              << 1 << 1 << false << false;
}

// Every row: the pages go on answering while the sheet prints (no freeze, and the list page
// turns before the outcome is known), the user learns the outcome at the latest a moment
// after the deadline in exactly one message naming its cause (none when printed), a job made
// for a print that failed is cancelled, one that printed is not, the sheet stays as it was,
// and no file is left in the working or the temporary folder.
void TestFaults::printSystemFaults()
{
    QFETCH(Setup, server);
    QFETCH(QByteArray, encryption);
    QFETCH(int, deadlineMs);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QFETCH(int, jobs);
    QFETCH(int, documents);
    QFETCH(bool, cancelled);
    QFETCH(bool, slow);

    FakeIppServer fake(server);
    const Encryption encrypted(encryption);
    PrintSandbox sandbox(fake.address(), folder);
    DesktopPlatform desktop(deadlineMs);
    Program program(desktop);
    Page *list = program.show("frmpokbr");
    Page *sheet = program.show("pok25");
    const QRect geometry = sheet->geometry();

    UiPulse pulse;
    QElapsedTimer clock;
    clock.start();
    clickControl(sheet, "Command2");
    QCOMPARE(desktop.printing().pending(), 1);
    QTest::qWait(200);
    const bool underWay = desktop.printing().pending() == 1;
    pulse.notCounting([&] { clickControl(list, "Command76"); });
    QVERIFY(program.page("frmpokbr2") && !program.page("frmpokbr"));
    if (slow)
        QVERIFY2(underWay, "the outcome came before the pages were used");

    // The outcome of a silent print system comes once the deadline has passed, and a moment
    // more to cancel a job.
    const int latestMs = deadlineMs + 3000;
    QTRY_VERIFY_WITH_TIMEOUT(desktop.printing().pending() == 0, latestMs + 5000);
    QVERIFY2(clock.elapsed() < latestMs, qPrintable(QStringLiteral("outcome after %1 ms").arg(clock.elapsed())));
    QTest::qWait(100);
    QVERIFY2(pulse.longestGapMs() < AnswerMs,
             qPrintable(QStringLiteral("the pages went %1 ms without answering").arg(pulse.longestGapMs())));

    const QList<QMessageBox *> shown = messageBoxes();
    if (message.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0) ? shown.value(0)->text() : QString()));
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->text(), message);
        QCOMPARE(shown.first()->parentWidget(), sheet);
        QCOMPARE(shown.first()->windowTitle(), sheet->windowTitle());
    }
    QCOMPARE(fake.operations().count(QStringLiteral("Create-Job")), jobs);
    QCOMPARE(fake.documents().size(), documents);
    QCOMPARE(fake.cancelledJobs(), cancelled ? QList<int>{1} : QList<int>{});
    QCOMPARE(sandbox.leftovers(), QStringList());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->geometry(), geometry);
}

void TestFaults::printUnderWayWhenTheProgramEnds_data()
{
    QTest::addColumn<Setup>("server");
    QTest::addColumn<QByteArray>("encryption"); // CUPS_ENCRYPTION; empty: unset
    QTest::addColumn<QString>("reached");       // the request the print is at when the program ends
    QTest::addColumn<bool>("cancelled");        // the job made for the print is cancelled
    QTest::addColumn<int>("endingMs");          // ending takes less than this
    const QByteArray plain;
    const int atOnce = 500, waitingForTheJob = PrintEndingMs + 500;
    QTest::newRow("waiting for the print system") << Setup{.behaviour = Behaviour::NeverAnswers} << plain << QString()
                                                  << false << atOnce;
    QTest::newRow("encrypting the connection, the server silent")
        << Setup{.behaviour = Behaviour::NeverAnswers} << QByteArray("Required") << QString() << false << atOnce;
    QTest::newRow("encrypting the connection as the server asked, the server silent")
        << Setup{.behaviour = Behaviour::AsksForEncryption} << plain << QStringLiteral("OPTIONS") << false << atOnce;
    QTest::newRow("between two questions to a busy printer")
        << Setup{.behaviour = Behaviour::AlwaysBusy} << plain << QStringLiteral("Get-Printer-Attributes") << false
        << atOnce;
    // The job's answer names the job to cancel: it is waited for, a while.
    QTest::newRow("waiting for the job's answer") << Setup{.jobDelayMs = 1000} << plain << QStringLiteral("Create-Job")
                                                  << true << waitingForTheJob;
    QTest::newRow("waiting for a job's answer that comes too late to be waited for")
        << Setup{.jobDelayMs = 3 * PrintEndingMs} << plain << QStringLiteral("Create-Job") << false
        << waitingForTheJob;
    QTest::newRow("sending the document") << Setup{.behaviour = Behaviour::StallsMidJob} << plain
                                          << QStringLiteral("Send-Document") << true << atOnce;
}

// The program ends while a sheet prints, with the program's own deadline: the print ends
// with it, without a message and without leaving anything behind: no file, no job in the
// print system's queue (the sanitizer build checks for leaks and for threads left running).
// A print with no job yet ends at once; one waiting for the answer that makes its job waits
// for it (PrintEndingMs at most), so as to cancel the job.
void TestFaults::printUnderWayWhenTheProgramEnds()
{
    QFETCH(Setup, server);
    QFETCH(QByteArray, encryption);
    QFETCH(QString, reached);
    QFETCH(bool, cancelled);
    QFETCH(int, endingMs);
    FakeIppServer fake(server);
    const Encryption encrypted(encryption);
    PrintSandbox sandbox(fake.address());
    auto desktop = std::make_unique<DesktopPlatform>();
    auto program = std::make_unique<Program>(*desktop);
    clickControl(program->show("pok25"), "Command2");
    if (!reached.isEmpty())
        QTRY_VERIFY(fake.operations().contains(reached));
    QTest::qWait(300);
    QCOMPARE(desktop->printing().pending(), 1);

    // As main() ends: the pages go, then the platform.
    QElapsedTimer clock;
    clock.start();
    program.reset();
    desktop.reset();
    QVERIFY2(clock.elapsed() < endingMs, qPrintable(QStringLiteral("ending took %1 ms").arg(clock.elapsed())));
    QCOMPARE(fake.cancelledJobs(), cancelled ? QList<int>{1} : QList<int>{});
    QCOMPARE(fake.documents().size(), 0);
    QTest::qWait(100);
    QCOMPARE(messageBoxes().size(), 0);
    QCOMPARE(sandbox.leftovers(), QStringList());
}

// Prints wait on a stalled print system, which then answers them all at once: each makes
// its document, and the pages answer between any two of them. Two dozen of them: a
// document takes 6 to 9 ms here, and made back to back theirs would hold the pages up
// about 0.2 s, twice the limit (a dozen, barely the limit).
void TestFaults::manyPrintsWakingTogether()
{
    constexpr int Prints = 24;
    FakeIppServer fake({.held = true});
    PrintSandbox sandbox(fake.address());
    DesktopPlatform desktop;
    Program program(desktop);
    Page *sheet = program.show("pok25");
    for (int i = 0; i < Prints; ++i)
        clickControl(sheet, "Command2");
    QTRY_COMPARE(fake.operations().count(QStringLiteral("CUPS-Get-Default")), Prints);
    QCOMPARE(desktop.printing().pending(), Prints);

    UiPulse pulse;
    fake.release();
    QTRY_VERIFY_WITH_TIMEOUT(desktop.printing().pending() == 0, 30000);
    QVERIFY2(pulse.longestGapMs() < WakingAnswerMs,
             qPrintable(QStringLiteral("the pages went %1 ms without answering").arg(pulse.longestGapMs())));
    QCOMPARE(fake.documents().size(), Prints);
    QCOMPARE(messageBoxes().size(), 0);
}

// The process exits (with exit(1), as when the display goes away) while the print system
// makes the job of a sheet: the job is cancelled once its answer has come, and the process
// ends with the status it was given.
void TestFaults::jobBeingMadeWhenTheProcessExits()
{
    FakeIppServer fake({.jobDelayMs = 1000});
    PrintSandbox sandbox(fake.address());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ExitingChild), QStringLiteral("1"));
    // The child leaves its objects to exit(), as the process does when the display goes.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(fake.operations().contains(QStringLiteral("Create-Job")), 20000);

    QElapsedTimer clock;
    clock.start();
    child.write("end\n");
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(clock.elapsed() < PrintEndingMs + 1000, qPrintable(QStringLiteral("ending took %1 ms").arg(clock.elapsed())));
    QCOMPARE(fake.cancelledJobs(), QList<int>{1});
    QCOMPARE(fake.documents().size(), 0);
}

// In the child of jobBeingMadeWhenTheProcessExits (and nowhere else): prints a sheet and,
// when told on its standard input, ends the process with exit(1).
void TestFaults::initMain()
{
    if (!qEnvironmentVariableIsSet(ExitingChild))
        return;
    static char name[] = "test_faults";
    static char *arguments[] = {name, nullptr};
    static int count = 1;
    QApplication application(count, arguments);
    DesktopPlatform desktop;
    Program program(desktop);
    clickControl(program.show("pok25"), "Command2");
    QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&told, &QSocketNotifier::activated, [] { std::exit(1); });
    std::exit(application.exec());
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
