// The 64 monster sheets, opened as a user opens them: by their list buttons. What each
// sheet shows, its window, its focus order and access keys, one instance per kind, and
// which pages "Fermer" and the close box take away.
#include "frame/controls.h"
#include "tests/support/harness.h"
#include "tests/support/knownmonsters.h"
#include "tests/support/layoutcheck.h"
#include "frame/look.h"
#include "catalogue/monsterrecord.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QHash>
#include <QTest>

#include <optional>

using namespace lm;
using namespace lm::test;

Q_DECLARE_METATYPE(const lm::MonsterRecord *)

namespace {

// What a sheet must show, in pixels where it is a size or a place.
struct Expected {
    QString listPage, button, listCaption;
    QString kind, title, window, height, weight, category;
    QSize picture;
    QRect box;
    int titleWidth = 0, weightWidth = 0, categoryWidth = 0; // twips
    bool pictureFirst = false;
    bool maxButton = true; // all but one of the known records have one
};

QRect pixels(const QRect &twips)
{
    return {px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height())};
}

// Monster N's list button: Command N on the first list page for #1 to #62; #150 and #151
// are Command75 and Command76 on the second.
QPair<QString, QString> listButtonOf(int number)
{
    if (number <= 62)
        return {"frmpokbr", QStringLiteral("Command%1").arg(number)};
    return {"frmpokbr2", number == 150 ? "Command75" : "Command76"};
}

// The title labels wider than the common 2175 twips: #29's long name, and the sheets of
// #32 to #53.
const QHash<int, int> titleWidths = {
    {29, 2775}, {32, 2295}, {33, 2295}, {34, 2295}, {35, 2295}, {36, 2295}, {37, 2295},
    {38, 2295}, {39, 2295}, {40, 2295}, {41, 2295}, {42, 2295}, {43, 2295}, {44, 2295},
    {45, 2295}, {46, 2295}, {47, 2295}, {48, 2295}, {49, 2295}, {50, 2295}, {51, 2295},
    {52, 2295}, {53, 2295},
};

Expected expectedFor(const MonsterRecord &r)
{
    const auto [page, button] = listButtonOf(r.number);
    Expected e{page, button, r.listCaption, r.pageKind, r.title, r.windowCaption, r.height, r.weight,
               r.category, {r.pictureWidth, r.pictureHeight}, pixels({r.boxLeft, r.boxTop, r.boxWidth, r.boxHeight}),
               r.titleWidth, r.weightWidth, r.categoryWidth, r.focus == FocusOrder::PictureFirst};
    // The title's number is the list button's number, with two digits below 10.
    const QString prefix = QStringLiteral("#%1 ").arg(r.number, 2, 10, QLatin1Char('0'));
    if (!e.title.startsWith(prefix) || !e.listCaption.startsWith(prefix))
        qFatal("record %d: title or list caption does not begin with %s", r.number, qPrintable(prefix));
    e.titleWidth = titleWidths.value(r.number, 2175);
    // The known records' fields come from the fixture, not from the catalogue.
    if (const KnownMonster *k = knownMonster(r.number)) {
        e.kind = k->pageKind;
        e.title = k->title;
        e.window = k->window();
        e.listCaption = k->list();
        e.height = k->height;
        e.weight = k->weight;
        e.category = k->category;
        e.picture = {k->pictureWidth, k->pictureHeight};
        e.box = pixels({k->boxLeft, k->boxTop, k->boxWidth, k->boxHeight});
        e.weightWidth = k->weightWidth;
        e.categoryWidth = k->categoryWidth;
        e.pictureFirst = k->focus == FocusOrder::PictureFirst;
        e.maxButton = k->maxButton;
    }
    return e;
}

template <typename T> T *child(Page *page, const char *name)
{
    auto *w = qobject_cast<T *>(controlOf(page, name));
    if (!w)
        qFatal("%s on %s is not of the expected kind", name, qPrintable(page->kind()));
    return w;
}

} // namespace

class TestSheets : public QObject {
    Q_OBJECT

private slots:
    void listButtonOpensItsSheet_data();
    void listButtonOpensItsSheet();
    void focusOrder_data();
    void focusOrder();
    void accessKeys_data();
    void accessKeys();

private:
    void everyRecord();
};

void TestSheets::everyRecord()
{
    QTest::addColumn<const MonsterRecord *>("record");
    const auto catalogue = monsterCatalogue();
    QCOMPARE(catalogue.size(), 64u);
    for (const MonsterRecord &r : catalogue)
        QTest::newRow(r.pageKind) << &r;
}

void TestSheets::listButtonOpensItsSheet_data() { everyRecord(); }

// Through its list button: the caption, the sheet it shows with every text and place,
// one instance however often the button is pressed, "Imprimer" asking for a print and
// leaving everything open, "Fermer" closing that sheet only, and the program ending when
// the sheet was the last page open.
void TestSheets::listButtonOpensItsSheet()
{
    QFETCH(const MonsterRecord *, record);
    const Expected e = expectedFor(*record);
    Program program;

    Page *list = program.show(e.listPage);
    QVERIFY(list);
    auto *button = child<QPushButton>(list, qPrintable(e.button));
    QCOMPARE(button->text(), e.listCaption);
    QVERIFY(!e.listCaption.contains('&'));

    click(button);
    Page *sheet = program.page(e.kind);
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    click(button);
    QCOMPARE(program.page(e.kind), sheet);
    QCOMPARE(program.loadedKinds(), (QStringList{e.listPage, e.kind}));

    // The window.
    verifyWindow(sheet, {.caption = e.window, .client = {430, 309}, .icon = false, .maxButton = e.maxButton});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(sheet->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!sheet->menuWidget() || !sheet->menuWidget()->isVisible());

    // Texts and places, in pixels at 15 twips a pixel.
    auto *title = child<QLabel>(sheet, "Label1");
    QCOMPARE(title->text(), e.title);
    QCOMPARE(title->geometry(), QRect(16, 16, e.titleWidth / 15, 25));
    QCOMPARE(title->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(title->font().pointSizeF(), 12.0);

    auto *picture = child<PictureBox>(sheet, "Picture1");
    QCOMPARE(picture->geometry(), e.box);
    QCOMPARE(picture->picture().size(), e.picture);
    QCOMPARE(picture->frameWidth(), 2);

    struct Framed { const char *frame, *caption; QRect frameRect; const char *label; QString text; QRect labelRect; };
    const Framed framed[] = {
        {"Frame1", "Taille", {224, 24, 89, 41}, "Label3", e.height, {48, 16, 33, 17}},
        // Weight and category end at a fixed right edge (81 and 105 pixels into their
        // frames) and start further left the wider they are.
        {"Frame2", "Poids", {320, 24, 89, 41}, "Label4", e.weight, {81 - e.weightWidth / 15, 16, e.weightWidth / 15, 17}},
        {"Frame3", "Element", {224, 72, 113, 41}, "Label5", e.category, {105 - e.categoryWidth / 15, 16, e.categoryWidth / 15, 17}},
        {"Frame4", "Info", {224, 128, 185, 121}, "Label2", QString::fromUtf8(record->description), {8, 24, 169, 89}},
    };
    for (const Framed &f : framed) {
        auto *frame = child<QGroupBox>(sheet, f.frame);
        QCOMPARE(frame->title(), QString::fromLatin1(f.caption));
        QCOMPARE(frame->geometry(), f.frameRect);
        auto *label = child<QLabel>(sheet, f.label);
        QCOMPARE(label->parentWidget(), frame);
        QCOMPARE(label->text(), f.text);
        QCOMPARE(label->geometry(), f.labelRect);
        QVERIFY(label->alignment() & Qt::AlignLeft);
        QCOMPARE(label->font(), defaultControlFont());
    }

    const bool keys = record->number >= 25 && record->number <= 53;
    auto *print = child<QPushButton>(sheet, "Command2");
    auto *close = child<QPushButton>(sheet, "Command1");
    QCOMPARE(print->text(), keys ? "&Imprimer" : "Imprimer");
    QCOMPARE(close->text(), keys ? "&Fermer" : "Fermer");
    QCOMPARE(print->geometry(), QRect(240, 264, 81, 25));
    QCOMPARE(close->geometry(), QRect(336, 264, 81, 25));

    // "Imprimer" asks for this sheet to be printed and leaves every page open.
    click(print);
    QCOMPARE(program.platform.printed.size(), 1);
    QCOMPARE(program.platform.printed.first().data(), sheet);
    QCOMPARE(program.loadedKinds(), (QStringList{e.listPage, e.kind}));

    // "Fermer" closes its own sheet only: the list page and another sheet stay.
    const auto [otherPage, otherButton] = listButtonOf(record->number == 1 ? 2 : 1);
    Page *other = program.show(otherPage);
    clickControl(other, otherButton);
    const QString otherKind = record->number == 1 ? "pok2" : "pok1";
    QVERIFY(program.page(otherKind));
    click(close);
    Program::settle();
    QVERIFY(!program.page(e.kind));
    QVERIFY(program.page(e.listPage));
    QVERIFY(program.page(otherKind));
    QCOMPARE(program.platform.ends, 0);

    // Shown again, it is a fresh sheet; when it is the last page left, "Fermer" ends the
    // program.
    clickControl(program.page(e.listPage), e.button);
    sheet = program.page(e.kind);
    QVERIFY(sheet);
    for (Page *page : program.pages->loaded())
        if (page != sheet)
            page->close();
    Program::settle();
    QCOMPARE(program.loadedKinds(), QStringList{e.kind});
    QCOMPARE(program.platform.ends, 0);
    clickControl(sheet, "Command1");
    Program::settle();
    QVERIFY(program.loadedKinds().isEmpty());
    QCOMPARE(program.platform.ends, 1);
}

void TestSheets::focusOrder_data() { everyRecord(); }

// The first control of the record's order has the focus when the sheet opens; Tab moves
// along the order and back to its start, Shift+Tab the other way.
void TestSheets::focusOrder()
{
    QFETCH(const MonsterRecord *, record);
    const Expected e = expectedFor(*record);
    Program program;
    Page *sheet = program.showActive(e.kind);
    QVERIFY(sheet);
    QStringList order = {"Picture1", "Command2", "Command1"};
    if (!e.pictureFirst)
        std::reverse(order.begin(), order.end());
    for (int i = 0; i <= order.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), controlOf(sheet, order.at(i % order.size())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), controlOf(sheet, order.at(0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), controlOf(sheet, order.at(2)));
}

void TestSheets::accessKeys_data() { everyRecord(); }

// Alt+I prints once however long it is held, and Alt+F closes, on #25 to #53, each as soon
// as the key is handled; elsewhere neither key does anything.
void TestSheets::accessKeys()
{
    QFETCH(const MonsterRecord *, record);
    const bool keys = record->number >= 25 && record->number <= 53;
    Program program;
    Page *sheet = program.showActive(record->pageKind);
    QVERIFY(sheet);

    // Held down: the key's first press prints, the keyboard's repeats of it do not.
    QTest::keyPress(sheet, Qt::Key_I, Qt::AltModifier);
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::simulateEvent(sheet, true, Qt::Key_I, Qt::AltModifier, QStringLiteral("i"), true);
    QTest::keyRelease(sheet, Qt::Key_I, Qt::AltModifier);
    if (keys) {
        QCOMPARE(program.platform.printed.size(), 1);
        QCOMPARE(program.platform.printed.first().data(), sheet);
    }
    QTest::keyClick(sheet, Qt::Key_F, Qt::AltModifier);
    if (keys) {
        QVERIFY(!program.page(record->pageKind));
    } else {
        // Nor later: Qt's own answer to an access key clicks 100 ms after the key.
        QTest::qWait(250);
        QVERIFY(program.page(record->pageKind));
        QCOMPARE(program.platform.printed.size(), 0);
    }
}

QTEST_MAIN(TestSheets)
#include "test_sheets.moc"
