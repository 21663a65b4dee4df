// Printing a sheet through the path "Imprimer" takes: the client area as shown, at its
// designed physical size (one layout pixel = 1/96 inch) on the default printer's paper,
// inside its printable margins, with text as text, on one page; and where the warning
// stands when nothing was printed.
// (The print system's faults, one by one: test_faults.)
#include "tests/support/harness.h"
#include "frame/controls.h"
#include "frame/platform.h"
#include "tests/support/printsystem.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

Q_DECLARE_METATYPE(lm::test::FakeIppServer::Setup)

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void printsTheSheetAsShownOnOnePage_data();
    void printsTheSheetAsShownOnOnePage();
    void theWarningStandsOverItsSheet_data();
    void theWarningStandsOverItsSheet();
};

void TestPrint::printsTheSheetAsShownOnOnePage_data()
{
    using Setup = FakeIppServer::Setup;
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Setup>("printer");                 // how the printer gives its default paper
    QTest::addColumn<QPageSize::PageSizeId>("printed"); // the paper of the document it gets
    QTest::addColumn<QString>("points");                // that paper's size as pdfinfo gives it
    QTest::addColumn<bool>("margins");                  // inside the printer's margins; else from the corner
    const QByteArray a4 = "iso_a4_210x297mm", letter = "na_letter_8.5x11in", a5 = "iso_a5_148x210mm";
    QTest::newRow("pok25 on A4") << "pok25" << Setup{} << QPageSize::A4 << "595 x 842" << true;
    QTest::newRow("pok60 on Letter") << "pok60" << Setup{.mediaDefault = letter, .mediaColDefault = letter}
                                     << QPageSize::Letter << "612 x 792" << true;
    QTest::newRow("pok25 on Letter, given by its size only")
        << "pok25" << Setup{.mediaDefault = "", .mediaColDefault = letter} << QPageSize::Letter << "612 x 792"
        << true;
    QTest::newRow("pok25 on A4, given by its name only")
        << "pok25" << Setup{.mediaDefault = a4, .mediaColDefault = ""} << QPageSize::A4 << "595 x 842" << true;
    // CUPS names sizes it has no name for after their size, which differs from the size the
    // printer gives: the size given is the paper.
    QTest::newRow("pok25 on A5, named as a custom size")
        << "pok25" << Setup{.mediaDefault = "custom_148.52x209.9mm_148.52x209.9mm", .mediaColDefault = a5}
        << QPageSize::A5 << "420 x 595" << true;
    QTest::newRow("pok25, a printer that names no paper") << "pok25" << Setup{.namesMedia = false} << QPageSize::A4
                                                          << "595 x 842" << false;
}

// "Imprimer" on the real desktop, with a print server whose default printer has the row's
// paper: the document the server receives is the sheet, on one page of that paper, at its
// size on the screen, from the corner of the printable area the printer gives.
void TestPrint::printsTheSheetAsShownOnOnePage()
{
    QFETCH(QString, kind);
    QFETCH(FakeIppServer::Setup, printer);
    QFETCH(QPageSize::PageSizeId, printed);
    QFETCH(QString, points);
    QFETCH(bool, margins);
    FakeIppServer server(printer);
    PrintSandbox sandbox(server.address());
    DesktopPlatform desktop;
    Program program(desktop);
    Page *sheet = program.show(kind);
    QVERIFY(sheet);
    const QRect geometry = sheet->geometry();

    clickControl(sheet, "Command2");
    QTRY_VERIFY_WITH_TIMEOUT(desktop.printing().pending() == 0, 15000);
    QCOMPARE(messageBoxes().size(), 0);
    QCOMPARE(server.documents().size(), 1);
    QVERIFY(program.page(kind) == sheet && sheet->isVisible());
    QCOMPARE(sheet->geometry(), geometry);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(server.documents().first()) > 0);
    file.close();
    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("(?m)^Pages: +1$")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("(?m)^Page size: +" + QRegularExpression::escape(points) + " pts")),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("(?m)^Title: +" + QRegularExpression::escape(sheet->windowTitle()) + "$")),
             qPrintable(info));

    // At 96 dots an inch the printed client area is as many dots as it has pixels, from
    // the corner of the paper's printable area: inside the margins the printer gives.
    const QMarginsF given(FakeIppServer::LeftMargin / 100.0, FakeIppServer::TopMargin / 100.0,
                          FakeIppServer::RightMargin / 100.0, FakeIppServer::BottomMargin / 100.0);
    const QPageLayout layout(QPageSize(printed), QPageLayout::Portrait, margins ? given : QMarginsF(),
                             QPageLayout::Millimeter);
    const QRect paperArea = layout.paintRectPixels(96);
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

    // Frames, borders and buttons go as lines and fills: the one bitmap in the document is
    // the monster's picture, at its own size.
    const QStringList images = run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(images.size(), 1);
    const QSize own = qobject_cast<PictureBox *>(controlOf(sheet, "Picture1"))->picture().size();
    const QStringList columns = images.first().simplified().split(' ');
    QCOMPARE(QSize(columns.value(3).toInt(), columns.value(4).toInt()), own);
}

void TestPrint::theWarningStandsOverItsSheet_data()
{
    QTest::addColumn<bool>("closedMeanwhile");
    QTest::newRow("sheet still open") << false;
    QTest::newRow("sheet closed while it prints") << true;
}

// A print that failed is told in one warning captioned as the sheet, standing over it
// without blocking any page; it goes with its sheet. When the sheet has gone before the
// outcome is known, the warning stands on its own and goes at the latest with the program.
void TestPrint::theWarningStandsOverItsSheet()
{
    QFETCH(bool, closedMeanwhile);
    FakeIppServer server({.behaviour = FakeIppServer::Behaviour::RefusesConnections});
    PrintSandbox sandbox(server.address());
    auto desktop = std::make_unique<DesktopPlatform>();
    QPointer<QMessageBox> warning;
    {
        Program program(*desktop);
        Page *list = program.show("frmpokbr");
        QPointer<Page> sheet = program.show("pok25");
        const QString caption = sheet->windowTitle();
        clickControl(sheet, "Command2");
        if (closedMeanwhile) {
            clickControl(sheet, "Command1");
            Program::settle();
            QVERIFY(sheet.isNull());
        }
        QTRY_COMPARE(desktop->printing().pending(), 0);

        const QList<QMessageBox *> shown = messageBoxes();
        QCOMPARE(shown.size(), 1);
        warning = shown.first();
        QCOMPARE(warning->text(), QStringLiteral("Le système d'impression ne répond pas : la fiche n'a pas été imprimée."));
        QCOMPARE(warning->windowTitle(), caption);
        QCOMPARE(warning->parentWidget(), sheet.data());
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->windowModality(), Qt::NonModal);

        // The pages work on with the warning up.
        clickControl(list, "Command1");
        QVERIFY(program.page("pok1"));
        if (!closedMeanwhile) {
            clickControl(sheet, "Command1");
            Program::settle();
            QVERIFY(warning.isNull());
        }
    }
    QCOMPARE(warning.isNull(), !closedMeanwhile);
    desktop.reset();
    QVERIFY(warning.isNull());
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
