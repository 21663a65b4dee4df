// Printing a sheet: the client area as shown, at its designed physical size (one layout
// pixel = 1/96 inch), with text as text, on one page; and the message the user gets when
// nothing could be printed.
#include "tests/support/harness.h"
#include "frame/platform.h"
#include "frame/printing.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace lm;
using namespace lm::test;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    for (const QString &line : run("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

bool isWhite(QRgb c) { return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250; }

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How many distinct colours (to 4 bits a channel) a region holds: a blank one has one.
int colours(const QImage &image, const QRect &region)
{
    QSet<QRgb> seen;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            seen.insert(image.pixel(x, y) & 0xF0F0F0);
    return seen.size();
}

// Mean difference per pixel and channel between two images of the same size.
double meanDifference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * a.width() * a.height());
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheSheetAsShownOnOnePage_data();
    void printsTheSheetAsShownOnOnePage();
    void jobThatCannotStartGivesAMessage();
    void noDefaultPrinterGivesAMessage();
};

void TestPrint::initTestCase()
{
    // No print server and no printer named by the environment: there is no default
    // printer, whatever the machine running the tests has set up.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void TestPrint::printsTheSheetAsShownOnOnePage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pok25") << "pok25";
    QTest::newRow("pok60") << "pok60";
}

void TestPrint::printsTheSheetAsShownOnOnePage()
{
    QFETCH(QString, kind);
    Program program;
    Page *sheet = program.show(kind);
    QVERIFY(sheet);
    const QRect geometry = sheet->geometry();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const QRect paperArea = printer.pageLayout().paintRectPixels(96);

    QCOMPARE(printClientArea(sheet, printer), QString());
    QCOMPARE(pageCount(pdf), 1);
    QVERIFY(program.page(kind) == sheet && sheet->isVisible());
    QCOMPARE(sheet->geometry(), geometry);

    // At 96 dots an inch the printed client area is as many dots as it has pixels, from
    // the corner of the page's printable area.
    run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    const QRect ink = inkBounds(page);
    QVERIFY2(qAbs(ink.left() - paperArea.left()) <= 1 && qAbs(ink.top() - paperArea.top()) <= 1,
             qPrintable(QStringLiteral("printed from %1,%2").arg(ink.left()).arg(ink.top())));
    QVERIFY2(qAbs(ink.width() - 430) <= 1 && qAbs(ink.height() - 309) <= 1,
             qPrintable(QStringLiteral("printed %1 x %2").arg(ink.width()).arg(ink.height())));

    // The title and the picture are there, where the sheet shows them, and the whole
    // print looks like the sheet on the screen.
    const QPoint origin = ink.topLeft();
    const QRect title = controlOf(sheet, "Label1")->geometry().translated(origin);
    const QRect picture = controlOf(sheet, "Picture1")->geometry().translated(origin);
    QVERIFY(colours(page, title) >= 3);
    QVERIFY(colours(page, picture.adjusted(2, 2, -2, -2)) >= 8);
    const QImage shown = sheet->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(meanDifference(shown, page.copy(QRect(origin, shown.size()))) < 12.0);

    // Text goes to the printer as text, not as a bitmap of the screen.
    const QString text = run("pdftotext", {pdf, "-"});
    for (const char *label : {"Label1", "Label3", "Label4", "Label5"})
        QVERIFY2(text.contains(qobject_cast<QLabel *>(controlOf(sheet, label))->text()), label);
    QVERIFY(text.contains("Imprimer") && text.contains("Fermer"));
}

// A print that cannot start says so and leaves no document behind.
void TestPrint::jobThatCannotStartGivesAMessage()
{
    Program program;
    Page *sheet = program.show("pok1");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent/directory/sheet.pdf");
    QVERIFY(!printClientArea(sheet, printer).isEmpty());
    QVERIFY(!QFile::exists("/nonexistent/directory/sheet.pdf"));
    QCOMPARE(program.loadedKinds(), QStringList{"pok1"});
}

// With no default printer, "Imprimer" on the real desktop tells the user in one short
// message over the sheet, and the sheet stays as it was.
void TestPrint::noDefaultPrinterGivesAMessage()
{
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    Program program;
    Page *sheet = program.show("pok25");
    const QString message = printOnDefaultPrinter(sheet);
    QVERIFY(!message.isEmpty());

    DesktopPlatform desktop;
    QString shown;
    QWidget *parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        parent = box->parentWidget();
        box->accept();
    });
    desktop.printWindow(sheet);
    QCOMPARE(shown, message);
    QCOMPARE(parent, sheet);
    QCOMPARE(program.loadedKinds(), QStringList{"pok25"});
    QVERIFY(sheet->isVisible());
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
