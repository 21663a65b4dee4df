// Faults a user can run into: clicks given faster than the program handles them, and a
// print system that fails in every way it can while a sheet prints. Nothing may crash,
// freeze or be lost, and the pages stay as they were. (Opening an address with no xdg-open
// needs a real X server: tests/e2e_faults.sh.)
#include "tests/support/harness.h"
#include "tests/support/printsystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include <memory>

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

// The pages answer within a tenth of a second while a sheet prints (25 ms is usual). Built
// with AddressSanitizer every allocation costs several times as much, in Qt's code too:
// the same steps take five to ten times as long there, and the check allows for it; a
// freeze, which lasts seconds, fails it all the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 AnswerMs = 500;
#else
constexpr qint64 AnswerMs = 100;
#endif

// The print server of a row: one that refuses connections, or a fake one behaving so.
enum class Server {
    Prints = int(FakeIppServer::Behaviour::Prints),
    NoDefaultPrinter = int(FakeIppServer::Behaviour::NoDefaultPrinter),
    UndescribedPrinter = int(FakeIppServer::Behaviour::UndescribedPrinter),
    RefusesJobs = int(FakeIppServer::Behaviour::RefusesJobs),
    RefusesDocument = int(FakeIppServer::Behaviour::RefusesDocument),
    StallsMidJob = int(FakeIppServer::Behaviour::StallsMidJob),
    DropsMidJob = int(FakeIppServer::Behaviour::DropsMidJob),
    NeverAnswers = int(FakeIppServer::Behaviour::NeverAnswers),
    AlwaysBusy = int(FakeIppServer::Behaviour::AlwaysBusy),
    ClosedPort = -1,
};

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

Q_DECLARE_METATYPE(Server)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void clicksFasterThanTheHandlers_data();
    void clicksFasterThanTheHandlers();
    void printSystemFaults_data();
    void printSystemFaults();
    void printUnderWayWhenTheProgramEnds_data();
    void printUnderWayWhenTheProgramEnds();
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

// What "Imprimer" does when the print system fails in each way it can, through the path the
// program takes (the sheet's button, the real desktop platform, libcups, a server).
void TestFaults::printSystemFaults_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QByteArray>("paper");  // the printer's default paper
    QTest::addColumn<int>("delayMs");       // how late the server gives each answer
    QTest::addColumn<int>("deadlineMs");    // the print's deadline
    QTest::addColumn<QString>("folder");    // the working folder; empty: a fresh writable one
    QTest::addColumn<QString>("message");   // the one warning shown; empty: none
    QTest::addColumn<int>("documents");     // documents the server received whole
    QTest::addColumn<bool>("cancelled");    // the job made for the print is cancelled
    QTest::addColumn<bool>("slow");         // the outcome takes seconds: the pages are used before it

    const QByteArray a4 = "iso_a4_210x297mm";
    const QString notPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");
    const QString silent = QStringLiteral("Le système d'impression ne répond pas") + notPrinted;
    const QString noPrinter = QStringLiteral("Aucune imprimante par défaut") + notPrinted;
    const QString refused = QStringLiteral("L'imprimante a refusé la fiche") + notPrinted;
    const QString cutOff = QStringLiteral("L'envoi à l'imprimante a été interrompu") + notPrinted;
    const int shortest = ShortDeadlineMs;
    QTest::newRow("refused connection") << Server::ClosedPort << a4 << 0 << shortest << QString() << silent << 0
                                        << false << false;
    QTest::newRow("accepts and never answers, the program's deadline")
        << Server::NeverAnswers << a4 << 0 << PrintDeadlineMs << QString() << silent << 0 << false << true;
    // Each answer comes after the deadline: the first one already.
    QTest::newRow("answers too late") << Server::Prints << a4 << 2 * shortest << shortest << QString() << silent << 0
                                      << false << true;
    // Each answer (the go-ahead, then the response) a sixth of the deadline late: the whole
    // print takes longer than the deadline, and succeeds.
    QTest::newRow("answers late, within the deadline")
        << Server::Prints << a4 << shortest / 6 << shortest << QString() << QString() << 1 << false << true;
    // libcups sleeps and asks again while the printer is busy, without asking the program.
    QTest::newRow("always busy") << Server::AlwaysBusy << a4 << 0 << shortest << QString() << silent << 0 << false
                                 << true;
    QTest::newRow("no default printer") << Server::NoDefaultPrinter << a4 << 0 << shortest << QString() << noPrinter
                                        << 0 << false << false;
    QTest::newRow("default printer it cannot describe") << Server::UndescribedPrinter << a4 << 0 << shortest
                                                        << QString() << noPrinter << 0 << false << false;
    QTest::newRow("default paper it cannot describe") << Server::Prints << QByteArray("roll_of_nowhere") << 0
                                                      << shortest << QString() << noPrinter << 0 << false << false;
    QTest::newRow("job refused") << Server::RefusesJobs << a4 << 0 << shortest << QString() << refused << 0 << false
                                 << false;
    QTest::newRow("document refused") << Server::RefusesDocument << a4 << 0 << shortest << QString() << refused << 0
                                      << true << false;
    QTest::newRow("stalls mid-job") << Server::StallsMidJob << a4 << 0 << shortest << QString() << cutOff << 0 << true
                                    << true;
    QTest::newRow("connection lost mid-job") << Server::DropsMidJob << a4 << 0 << shortest << QString() << cutOff << 0
                                             << true << false;
    QTest::newRow("printed") << Server::Prints << a4 << 0 << shortest << QString() << QString() << 1 << false << false;
    QTest::newRow("read-only working folder") << Server::Prints << a4 << 0 << shortest << QStringLiteral("/sys")
                                              << QString() << 1 << false << false;
}

// Every row: the pages go on answering while the sheet prints (no wait of a tenth of a
// second, and the list page turns before the outcome is known), the user learns the outcome
// at the latest a moment after the deadline in exactly one message naming its cause (none
// when printed), a job made for a print that failed is cancelled, one that printed is not,
// the sheet stays as it was, and no file is left in the working or the temporary folder.
void TestFaults::printSystemFaults()
{
    QFETCH(Server, server);
    QFETCH(QByteArray, paper);
    QFETCH(int, delayMs);
    QFETCH(int, deadlineMs);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QFETCH(int, documents);
    QFETCH(bool, cancelled);
    QFETCH(bool, slow);

    std::unique_ptr<FakeIppServer> fake;
    if (server != Server::ClosedPort)
        fake = std::make_unique<FakeIppServer>(FakeIppServer::Behaviour(server), paper, delayMs);
    PrintSandbox sandbox(fake ? fake->address() : "127.0.0.1:" + QByteArray::number(FakeIppServer::closedPort()),
                         folder);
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

    // The outcome of a silent print system comes once the deadline has passed: up to a
    // second later when the wall clock's second turns during a wait (libcups keeps the
    // connection's activity in whole seconds), and a moment more to cancel a job.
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
    if (fake) {
        QCOMPARE(fake->documents().size(), documents);
        QCOMPARE(fake->cancelledJobs(), cancelled ? QList<int>{1} : QList<int>{});
        // "Does not answer" means it did not, before the sheet went: no job was made.
        if (message.startsWith(QStringLiteral("Le système d'impression ne répond pas")))
            QVERIFY2(!fake->operations().contains("Create-Job"), qPrintable(fake->operations().join(", ")));
    }
    QCOMPARE(sandbox.leftovers(), QStringList());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->geometry(), geometry);
}

void TestFaults::printUnderWayWhenTheProgramEnds_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QString>("reached");  // the request the print is at when the program ends
    QTest::addColumn<bool>("cancelled");   // the job made for the print is cancelled
    QTest::newRow("waiting for the print system") << Server::NeverAnswers << QString() << false;
    QTest::newRow("between two questions to a busy printer") << Server::AlwaysBusy
                                                             << QStringLiteral("Get-Printer-Attributes") << false;
    QTest::newRow("sending the document") << Server::StallsMidJob << QStringLiteral("Send-Document") << true;
}

// The program ends while a sheet prints, with the program's own deadline: the print is
// cancelled and its thread ends with it, at once, without a message and without leaving
// anything behind: no file, no job in the print system's queue (the sanitizer build checks
// for leaks and for threads left running).
void TestFaults::printUnderWayWhenTheProgramEnds()
{
    QFETCH(Server, server);
    QFETCH(QString, reached);
    QFETCH(bool, cancelled);
    FakeIppServer fake{FakeIppServer::Behaviour(server)};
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
    QVERIFY2(clock.elapsed() < 500, qPrintable(QStringLiteral("ending took %1 ms").arg(clock.elapsed())));
    QCOMPARE(fake.cancelledJobs(), cancelled ? QList<int>{1} : QList<int>{});
    QTest::qWait(100);
    QCOMPARE(messageBoxes().size(), 0);
    QCOMPARE(sandbox.leftovers(), QStringList());
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
