// Faults a user can run into: clicks given faster than the program handles them, a print
// job that fails while it is written, a print server that cannot be reached. Nothing may
// crash or be lost, and the pages stay as they were. (Opening an address with no xdg-open
// needs a real X server: tests/e2e_faults.sh.)
#include "tests/support/harness.h"
#include "frame/printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPageSize>
#include <QTest>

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

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void clicksFasterThanTheHandlers_data();
    void clicksFasterThanTheHandlers();
    void printJobFailingWhileWrittenSaysSo();
    void unreachablePrintServerMeansNoDefaultPrinter();
    void printerRefusingTheJobSaysSo();
};

void TestFaults::initTestCase()
{
    // A print server address where nothing listens (port 1 on this machine): the printing
    // system answers at once that there is no printer. Set before anything asks it.
    qputenv("CUPS_SERVER", "127.0.0.1:1");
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

// A job that starts but cannot be written out (the device is full) has not printed: the
// user must be told, and the sheet stays as it was.
void TestFaults::printJobFailingWhileWrittenSaysSo()
{
    Program program;
    Page *sheet = program.show("pok1");
    const QRect geometry = sheet->geometry();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/dev/full");

    const QString message = printClientArea(sheet, printer);
    QVERIFY(!message.isEmpty());
    QCOMPARE(program.loadedKinds(), QStringList{"pok1"});
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->geometry(), geometry);
}

// With the print server out of reach there is no default printer: the answer comes at once
// (the sheet does not freeze while the printing system retries) and says so.
void TestFaults::unreachablePrintServerMeansNoDefaultPrinter()
{
    Program program;
    Page *sheet = program.show("pok25");
    QElapsedTimer timer;
    timer.start();
    const QString message = printOnDefaultPrinter(sheet);
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QVERIFY(message.contains(QStringLiteral("imprimante")));
    QCOMPARE(program.loadedKinds(), QStringList{"pok25"});
    QVERIFY(sheet->isVisible());
}

// The document is made, but the print system does not take the job: the user is told,
// rather than left to believe the sheet was printed.
void TestFaults::printerRefusingTheJobSaysSo()
{
    Program program;
    Page *sheet = program.show("pok25");
    const QString message = printOnPrinter(sheet, "marvolin-absent-printer", QPageSize(QPageSize::A4));
    QVERIFY2(message.contains(QStringLiteral("refusé")), qPrintable(message));
    QCOMPARE(program.loadedKinds(), QStringList{"pok25"});
    QVERIFY(sheet->isVisible());
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
