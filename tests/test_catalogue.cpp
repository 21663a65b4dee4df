// Data checks over the 64 monster records and their pictures.
#include "catalogue/monsterrecord.h"
#include "tests/support/knownmonsters.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstring>

using lm::MonsterRecord;
using lm::test::KnownMonster;
using lm::test::knownMonster;
using lm::test::knownMonsters;

Q_DECLARE_METATYPE(const MonsterRecord *)
Q_DECLARE_METATYPE(const KnownMonster *)

namespace {

// The titles of the 64 monsters in number order, written out independently of the catalogue.
const std::array<const char *, 64> kTitles = {
    "#01 Bulbizarre", "#02 Herbizarre", "#03 Florizarre", "#04 Salameche", "#05 Reptincel",
    "#06 Dracaufeu", "#07 Carapuce", "#08 Carabaffe", "#09 Tortank", "#10 Chenipan",
    "#11 Chrysacier", "#12 Papilusion", "#13 Aspicot", "#14 Coconfort", "#15 Dardagnan",
    "#16 Roucool", "#17 Roucoups", "#18 Roucarnage", "#19 Rattata", "#20 Rattatac",
    "#21 Piafabec", "#22 Rapasdepic", "#23 Abo", "#24 Arbok", "#25 Pikachu", "#26 Raichu",
    "#27 Sabelette", "#28 Sablaireau", "#29 Nidoran (femelle)", "#30 Nidorina",
    "#31 Nidoqueen", "#32 Nidoran (male)", "#33 Nidorino", "#34 Nidoking", "#35 Melofee",
    "#36 Melodelfe", "#37 Goupix", "#38 Feunard", "#39 Roudoudou", "#40 Grodoudou",
    "#41 Nosferapti", "#42 Nosferalto", "#43 Mystherbe", "#44 Ortide", "#45 Rafflesia",
    "#46 Paras", "#47 Parasect", "#48 Mimitoss", "#49 Aeromite", "#50 Taupiqueur",
    "#51 Triopikeur", "#52 Miauss", "#53 Persian", "#54 Psykokwak", "#55 Akwakwak",
    "#56 Ferosinge", "#57 Colossinge", "#58 Caninos", "#59 Arcanin", "#60 Ptitard",
    "#61 Tetarte", "#62 Tartard", "#150 Mewtwo", "#151 Mew",
};

int expectedNumber(int index)
{
    return index < 62 ? index + 1 : (index == 62 ? 150 : 151);
}

QString rowName(const MonsterRecord &r)
{
    return QString::fromUtf8(r.title);
}

// Reads the picture's raw bytes and walks the JPEG segments up to the start of the scan:
// returns the frame marker (0xC0 baseline, 0xC2 progressive, ...) or 0 if none is found.
int frameMarker(const QByteArray &data)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data.at(i)); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return 0;
    qsizetype i = 2;
    while (i + 4 <= data.size()) {
        if (byte(i) != 0xFF)
            return 0;
        const int marker = byte(i + 1);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        if (marker == 0xDA)
            return 0;
        i += 2 + ((byte(i + 2) << 8) | byte(i + 3));
    }
    return 0;
}

// Characters of the Windows-1252 set beyond Latin-1.
bool fitsWestern(const QString &text)
{
    static const QString extra = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF) || extra.contains(c); });
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void numbersInOrder();
    void records_data();
    void records();
    void knownRecords_data();
    void knownRecords();
    void categoriesCount();
    void picturesDistinct();
};

void TestCatalogue::numbersInOrder()
{
    const auto catalogue = lm::monsterCatalogue();
    QCOMPARE(catalogue.size(), std::size_t(64));
    QSet<QString> kinds;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        QCOMPARE(catalogue[i].number, expectedNumber(int(i)));
        kinds.insert(QString::fromUtf8(catalogue[i].pageKind));
    }
    QCOMPARE(kinds.size(), 64);
}

void TestCatalogue::records_data()
{
    QTest::addColumn<const MonsterRecord *>("record");
    QTest::addColumn<int>("index");
    const auto catalogue = lm::monsterCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        QTest::newRow(qPrintable(rowName(catalogue[i]))) << &catalogue[i] << int(i);
}

void TestCatalogue::records()
{
    QFETCH(const MonsterRecord *, record);
    QFETCH(int, index);
    const MonsterRecord &r = *record;
    const int n = r.number;

    // Page kind name: "pok" and the number, with a capital P for #28 and #35.
    const QString kind = QStringLiteral("%1%2").arg(n == 28 || n == 35 ? "Pok" : "pok").arg(n);
    QCOMPARE(QString::fromUtf8(r.pageKind), kind);

    // Title, against the reference list.
    QCOMPARE(QString::fromUtf8(r.title), QString::fromUtf8(kTitles[std::size_t(index)]));

    // Captions equal the title except on the records with their own caption.
    const KnownMonster *known = knownMonster(n);
    const char *windowCaption = known ? known->window() : r.title;
    const char *listCaption = known ? known->list() : r.title;
    QCOMPARE(QString::fromUtf8(r.windowCaption), QString::fromUtf8(windowCaption));
    QCOMPARE(QString::fromUtf8(r.listCaption), QString::fromUtf8(listCaption));

    // Height: "0.7 m", with the decimal comma on #58 only.
    const QString height = QString::fromUtf8(r.height);
    static const QRegularExpression heightForm(QStringLiteral("^(\\d)([.,])(\\d) m$"));
    const auto hm = heightForm.match(height);
    QVERIFY2(hm.hasMatch(), qPrintable(height));
    QCOMPARE(hm.captured(2), n == 58 ? QStringLiteral(",") : QStringLiteral("."));
    const double metres = hm.captured(1).toInt() + hm.captured(3).toInt() / 10.0;
    QVERIFY2(metres >= 0.2 - 1e-9 && metres <= 3.5 + 1e-9, qPrintable(height));

    // Weight: "6.9 Kg", with two blanks on #6 only.
    const QString weight = QString::fromUtf8(r.weight);
    static const QRegularExpression weightForm(QStringLiteral("^((?:0|[1-9]\\d{0,2})\\.\\d)( +)Kg$"));
    const auto wm = weightForm.match(weight);
    QVERIFY2(wm.hasMatch(), qPrintable(weight));
    QCOMPARE(wm.captured(2).size(), n == 6 ? 2 : 1);
    const double kilos = wm.captured(1).toDouble();
    QVERIFY2(kilos >= 0.8 - 1e-9 && kilos <= 155.0 + 1e-9, qPrintable(weight));

    // Category: one word of unaccented letters, hyphen allowed.
    const QString category = QString::fromUtf8(r.category);
    static const QRegularExpression categoryForm(QStringLiteral("^[A-Za-z]+(-[A-Za-z]+)?$"));
    QVERIFY2(categoryForm.match(category).hasMatch(), qPrintable(category));
    QVERIFY2(category.size() >= 3 && category.size() <= 11, qPrintable(category));

    // Description: 64 to 103 characters ending a sentence, in the Western character set.
    const QString description = QString::fromUtf8(r.description);
    QVERIFY2(description.size() >= 64 && description.size() <= 103,
             qPrintable(QStringLiteral("%1 characters").arg(description.size())));
    QVERIFY(description.endsWith(QLatin1Char('.')));
    QVERIFY(fitsWestern(description));
    QVERIFY(!description.contains(QStringLiteral("  ")));

    // Picture: the record's resource, a baseline JPEG of exactly the record's size.
    QCOMPARE(QString::fromUtf8(r.picture), QStringLiteral(":/monsters/%1.jpg").arg(n, 3, 10, QLatin1Char('0')));
    QVERIFY(r.pictureWidth >= 130 && r.pictureWidth <= 206);
    QVERIFY(r.pictureHeight >= 112 && r.pictureHeight <= 236);
    QImageReader reader(QString::fromUtf8(r.picture));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(r.pictureWidth, r.pictureHeight));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(!image.isGrayscale());
    QFile file(QString::fromUtf8(r.picture));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(frameMarker(file.readAll()), 0xC0);

    // Picture box: within its bounds, left of the frames, above the window's bottom,
    // and big enough to show most of the picture inside its 2-pixel border.
    QVERIFY(r.boxLeft >= 120 && r.boxLeft <= 600);
    QVERIFY(r.boxTop >= 720 && r.boxTop <= 1560);
    QVERIFY(r.boxWidth >= 1935 && r.boxWidth <= 3135);
    QVERIFY(r.boxHeight >= 1695 && r.boxHeight <= 3495);
    for (int v : {r.boxLeft, r.boxTop, r.boxWidth, r.boxHeight})
        QCOMPARE(v % 15, 0);
    QVERIFY(r.boxLeft + r.boxWidth <= 3255);
    QVERIFY(r.boxTop + r.boxHeight <= 4635);
    QVERIFY(r.boxWidth / 15 - 4 >= r.pictureWidth * 9 / 10);
    QVERIFY(r.boxHeight / 15 - 4 >= r.pictureHeight * 9 / 10);

    // Label widths.
    QCOMPARE(r.titleWidth, n == 29 ? 2775 : (n >= 32 && n <= 53 ? 2295 : 2175));
    QVERIFY2(r.weightWidth == 495 || r.weightWidth == 615 || r.weightWidth == 735,
             qPrintable(QString::number(r.weightWidth)));
    QVERIFY2(r.categoryWidth >= 255 && r.categoryWidth <= 975 && (r.categoryWidth - 255) % 120 == 0,
             qPrintable(QString::number(r.categoryWidth)));
    if (!known) {
        // The known records' widths are given data and are checked as such in knownRecords();
        // the others are chosen to hold their text on one line in the default control font.
        const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 8));
        QVERIFY2(metrics.horizontalAdvance(weight) * 15 <= r.weightWidth, qPrintable(weight));
        QVERIFY2(metrics.horizontalAdvance(category) * 15 <= r.categoryWidth, qPrintable(category));
    }

    QCOMPARE(r.accessKeys, n >= 25 && n <= 53);
    // Every sheet's window has a maximise box, but one of the known records'.
    QCOMPARE(r.maxButton, known ? known->maxButton : true);
}

void TestCatalogue::knownRecords_data()
{
    QTest::addColumn<const KnownMonster *>("known");
    for (const KnownMonster &k : knownMonsters())
        QTest::newRow(k.title) << &k;
}

void TestCatalogue::knownRecords()
{
    QFETCH(const KnownMonster *, known);
    const KnownMonster &f = *known;
    const MonsterRecord *found = nullptr;
    for (const MonsterRecord &record : lm::monsterCatalogue()) {
        if (record.number == f.number)
            found = &record;
    }
    QVERIFY(found);
    const MonsterRecord &r = *found;
    QCOMPARE(QString::fromUtf8(r.pageKind), QString::fromUtf8(f.pageKind));
    QCOMPARE(QString::fromUtf8(r.title), QString::fromUtf8(f.title));
    QCOMPARE(QString::fromUtf8(r.height), QString::fromUtf8(f.height));
    QCOMPARE(QString::fromUtf8(r.weight), QString::fromUtf8(f.weight));
    QCOMPARE(QString::fromUtf8(r.category), QString::fromUtf8(f.category));
    QCOMPARE(QString::fromUtf8(r.description).size(), f.descriptionLength);
    if (f.description)
        QCOMPARE(QString::fromUtf8(r.description), QString::fromUtf8(f.description));
    QCOMPARE(QSize(r.pictureWidth, r.pictureHeight), QSize(f.pictureWidth, f.pictureHeight));
    QCOMPARE(QRect(r.boxLeft, r.boxTop, r.boxWidth, r.boxHeight),
             QRect(f.boxLeft, f.boxTop, f.boxWidth, f.boxHeight));
    QCOMPARE(r.weightWidth, f.weightWidth);
    QCOMPARE(r.categoryWidth, f.categoryWidth);
    QCOMPARE(r.focus, f.focus);
    QCOMPARE(r.maxButton, f.maxButton);
}

void TestCatalogue::categoriesCount()
{
    QSet<QString> categories;
    for (const MonsterRecord &r : lm::monsterCatalogue())
        categories.insert(QString::fromUtf8(r.category));
    QCOMPARE(categories.size(), 39);
}

void TestCatalogue::picturesDistinct()
{
    // Each monster has its own drawing: no two pictures have the same pixels.
    QHash<QByteArray, int> seen;
    for (const MonsterRecord &r : lm::monsterCatalogue()) {
        QImage image(QString::fromUtf8(r.picture));
        QVERIFY2(!image.isNull(), r.picture);
        image = image.convertToFormat(QImage::Format_RGB32);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4));
        const QByteArray digest = hash.result();
        QVERIFY2(!seen.contains(digest),
                 qPrintable(QStringLiteral("#%1 has the picture of #%2").arg(r.number).arg(seen.value(digest))));
        seen.insert(digest, r.number);
    }
}

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
