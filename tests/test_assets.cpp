// The pictures built into the program: format, pixel size, frame count and transparency
// of each, read back from the program's own resources.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

// Checks each built-in picture from a table of rows, then checks the page icon byte by byte.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void pageIcon();
};

void TestAssets::pictures_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("transparent");

    // Each row is named after its resource path, so a failure names the picture.
    auto row = [](const char *res, const char *fmt, QSize size, int frames, bool transparent) {
        QTest::newRow(res) << QString(res) << QByteArray(fmt) << size << frames << transparent;
    };
    row(":/welcome.gif", "gif", {137, 181}, 4, true);
    row(":/menu_title.gif", "gif", {200, 50}, 1, true);
    row(":/menu_character.gif", "gif", {118, 200}, 1, true);
    row(":/btn_pokedex.gif", "gif", {130, 35}, 1, true);
    row(":/btn_astuces.gif", "gif", {130, 35}, 1, true);
    row(":/btn_evolution.gif", "gif", {130, 35}, 1, true);
    row(":/btn_liens.gif", "gif", {130, 35}, 1, true);
    row(":/chooser_pink.gif", "gif", {75, 75}, 2, true);
    row(":/banner_own.gif", "gif", {460, 60}, 4, false);
    row(":/banner_fan1.jpg", "jpeg", {473, 61}, 1, false);
    row(":/banner_fan2.jpg", "jpeg", {223, 125}, 1, false);
    row(":/deco_links1.gif", "gif", {110, 110}, 34, true);
    row(":/deco_links2.gif", "gif", {61, 102}, 2, true);
    row(":/evo1.gif", "gif", {80, 80}, 1, true);
    row(":/evo2.gif", "gif", {80, 80}, 1, true);
    row(":/evo3.gif", "gif", {80, 80}, 1, true);
    row(":/comic/page1.jpg", "jpeg", {355, 548}, 1, false);
    row(":/comic/page2.jpg", "jpeg", {356, 548}, 1, false);
    row(":/comic/page3.jpg", "jpeg", {355, 548}, 1, false);
    row(":/comic/page4.jpg", "jpeg", {355, 548}, 1, false);
    row(":/comic/page5.jpg", "jpeg", {356, 548}, 1, false);
}

void TestAssets::pictures()
{
    QFETCH(QString, resource);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(int, frames);
    QFETCH(bool, transparent);

    QImageReader reader(resource);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
    // The frame count is compared for GIFs only.
    if (format == "gif")
        QCOMPARE(reader.imageCount(), frames);
    // Reading the first frame checks that the data decodes, and that the decoded size agrees with
    // the header's.
    const QImage first = reader.read();
    QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(first.size(), size);

    // A transparent colour leaves pixels with no coverage around the figure.
    int clear = 0;
    // Pixels are counted only when the frame has alpha, so an image without alpha counts 0 and
    // must be marked not transparent, as banner_own.gif is.
    if (first.hasAlphaChannel())
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                clear += qAlpha(first.pixel(x, y)) == 0 ? 1 : 0;
    QCOMPARE(clear > 0, transparent);

    if (format == "jpeg") {
        QFile file(resource);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A plain byte search: a baseline start-of-frame marker must appear somewhere in the file,
        // and a progressive one nowhere.
        QVERIFY2(bytes.contains("\xFF\xC0"), "not a baseline JPEG");
        QVERIFY2(!bytes.contains("\xFF\xC2"), "progressive JPEG");
    }
}

// One 48 x 48 image with a 256-colour palette and its mask: 3774 bytes as a file.
void TestAssets::pageIcon()
{
    QFile file(":/marvolin.ico");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QCOMPARE(ico.size(), 3774);
    // ICO fields, little-endian: the type at 2 and the image count at 4, then the first directory
    // entry at 6, with its width and height bytes and its data offset at 18.
    const auto *b = reinterpret_cast<const uchar *>(ico.constData());
    QCOMPARE(qFromLittleEndian<quint16>(b + 2), quint16(1));   // icon
    QCOMPARE(qFromLittleEndian<quint16>(b + 4), quint16(1));   // one image
    QCOMPARE(int(b[6]), 48);
    QCOMPARE(int(b[7]), 48);
    const quint32 offset = qFromLittleEndian<quint32>(b + 18);
    // At that offset the image starts with its bitmap header: the header size comes first, and the
    // bit count sits 14 bytes in.
    QCOMPARE(qFromLittleEndian<quint32>(b + offset), quint32(40));      // BITMAPINFOHEADER
    QCOMPARE(qFromLittleEndian<quint16>(b + offset + 14), quint16(8));  // 8 bits per pixel

    // Decoding through Qt's image loader checks the same file as a whole.
    const QImage icon(":/marvolin.ico");
    QCOMPARE(icon.size(), QSize(48, 48));
    QVERIFY(icon.hasAlphaChannel());
    // Pixel (0,0) has alpha 0 once the mask is applied.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // the mask clears the corners
}

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
