// The two Red/Blue list pages: the 7 x 11 grid with its overlaps, the buttons outside it,
// the inert buttons, the tab order, and the page turns that leave the sheets open.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

QString name(int n) { return QStringLiteral("Command%1").arg(n); }

QPushButton *button(Page *page, int n)
{
    return qobject_cast<QPushButton *>(controlOf(page, name(n)));
}

} // namespace

class TestListPages : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void tabOrderAndKeys_data();
    void tabOrderAndKeys();
    void inertButtonsDoNothing_data();
    void inertButtonsDoNothing();
    void pageTurnsLeaveSheetsOpen();
};

void TestListPages::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("inert");       // grid buttons captioned with their own names
    QTest::addColumn<QRect>("command76");
    QTest::addColumn<QString>("caption76");
    QList<int> page1Inert, page2Inert;
    for (int n = 63; n <= 75; ++n)
        page1Inert << n;
    for (int n = 1; n <= 74; ++n)
        page2Inert << n;
    QTest::newRow("frmpokbr") << "frmpokbr" << " Le Marvolin Off Line !" << page1Inert
                              << QRect(584, 272, 89, 25) << "Suite >>>";
    QTest::newRow("frmpokbr2") << "frmpokbr2" << "Le Marvolin Off Line !" << page2Inert
                               << QRect(576, 256, 89, 25) << "#151 Mew";
}

// Button N stands in column (N-1) div 11 and row (N-1) mod 11, on a pitch of 88 x 24
// pixels from (32, 24), each 89 x 25 so that neighbours overlap by one pixel.
void TestListPages::layout()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QList<int>, inert);
    QFETCH(QRect, command76);
    QFETCH(QString, caption76);
    Program program;
    Page *page = program.show(kind);
    verifyWindow(page, {.caption = caption, .client = {684, 325}});
    if (QTest::currentTestFailed())
        return;

    // The grid's corners and a few buttons inside it, column by column.
    const std::pair<int, QRect> placed[] = {
        {1, {32, 24, 89, 25}},    {2, {32, 48, 89, 25}},     {11, {32, 264, 89, 25}},
        {12, {120, 24, 89, 25}},  {40, {296, 168, 89, 25}},  {66, {472, 264, 89, 25}},
        {67, {560, 24, 89, 25}},  {75, {560, 216, 89, 25}},
    };
    for (const auto &[n, rect] : placed)
        QCOMPARE(button(page, n)->geometry(), rect);
    for (int n = 1; n <= 75; ++n) {
        QCOMPARE(button(page, n)->size(), QSize(89, 25));
        QVERIFY(button(page, n)->isVisible() && button(page, n)->isEnabled());
        if (inert.contains(n))
            QCOMPARE(button(page, n)->text(), name(n));
        else
            QVERIFY2(button(page, n)->text().startsWith('#'), qPrintable(name(n)));
    }
    QCOMPARE(button(page, 76)->geometry(), command76);
    QCOMPARE(button(page, 76)->text(), caption76);
    if (kind == "frmpokbr2") {
        QCOMPARE(button(page, 75)->text(), QStringLiteral("#150 Mewtwo"));
        QCOMPARE(button(page, 77)->geometry(), QRect(32, 296, 49, 21));
        QCOMPARE(button(page, 77)->text(), QStringLiteral("<=="));
    } else {
        QVERIFY(!page->control("Command77"));
    }
}

void TestListPages::tabOrderAndKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("enterOn");      // the button pressed with Enter after that many Tabs
    QTest::addColumn<QString>("sheet");    // the sheet it shows, if any
    QTest::newRow("page 1, Enter on #01") << "frmpokbr" << 76 << 1 << "pok1";
    QTest::newRow("page 1, Enter on #35") << "frmpokbr" << 76 << 35 << "Pok35";
    QTest::newRow("page 2, Enter on Command1") << "frmpokbr2" << 77 << 1 << "";
    QTest::newRow("page 2, Enter on #150") << "frmpokbr2" << 77 << 75 << "pok150";
}

// The focus starts on Command1 and Tab walks the buttons by the number in their names,
// the buttons outside the grid last, then wraps; Enter and Space press the focused one.
void TestListPages::tabOrderAndKeys()
{
    QFETCH(QString, kind);
    QFETCH(int, stops);
    QFETCH(int, enterOn);
    QFETCH(QString, sheet);
    Program program;
    Page *page = program.showActive(kind);
    QVERIFY(page);
    for (int n = 1; n <= stops + 1; ++n) {
        QCOMPARE(QApplication::focusWidget(), controlOf(page, name((n - 1) % stops + 1)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Now on Command2: walk on to the chosen button and press it.
    for (int n = 2; n != enterOn; n = n % stops + 1)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), controlOf(page, name(enterOn)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QStringList expected = sheet.isEmpty() ? QStringList{kind} : QStringList{kind, sheet};
    QCOMPARE(program.loadedKinds(), expected);
    if (!sheet.isEmpty()) {
        program.page(sheet)->close();
        Program::settle();
        QCOMPARE(program.loadedKinds(), QStringList{kind});
        QTest::keyClick(controlOf(page, name(enterOn)), Qt::Key_Space);
        QCOMPARE(program.loadedKinds(), expected);
    }
}

void TestListPages::inertButtonsDoNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("frmpokbr Command63..75") << "frmpokbr" << 63 << 75;
    QTest::newRow("frmpokbr2 Command1..74") << "frmpokbr2" << 1 << 74;
}

// Buttons that stand for no monster do nothing, with a sheet open beside the page.
void TestListPages::inertButtonsDoNothing()
{
    QFETCH(QString, kind);
    QFETCH(int, first);
    QFETCH(int, last);
    Program program;
    Page *page = program.show(kind);
    Page *sheet = program.show("pok25");
    const QStringList before = program.loadedKinds();
    for (int n = first; n <= last; ++n)
        click(button(page, n));
    Program::settle();
    QCOMPARE(program.loadedKinds(), before);
    QCOMPARE(program.page(kind), page);
    QCOMPARE(program.page("pok25"), sheet);
    QVERIFY(program.platform.printed.isEmpty());
    QCOMPARE(program.platform.ends, 0);
}

// "Suite >>>" and "<==" are page switches: the other page comes fresh, this one goes, and
// the sheets opened from either page stay open.
void TestListPages::pageTurnsLeaveSheetsOpen()
{
    Program program;
    QPointer<Page> first = program.show("frmpokbr");
    click(button(first, 1));
    click(button(first, 62));
    QPointer<Page> sheet1 = program.page("pok1");

    click(button(first, 76));
    Program::settle();
    QCOMPARE(program.loadedKinds(), (QStringList{"frmpokbr2", "pok1", "pok62"}));
    QVERIFY(!first);
    QPointer<Page> second = program.page("frmpokbr2");
    click(button(second, 75));
    click(button(second, 76));
    QCOMPARE(program.loadedKinds(), (QStringList{"frmpokbr2", "pok1", "pok62", "pok150", "pok151"}));

    click(button(second, 77));
    Program::settle();
    QCOMPARE(program.loadedKinds(), (QStringList{"frmpokbr", "pok1", "pok62", "pok150", "pok151"}));
    QVERIFY(!second);
    QCOMPARE(program.page("pok1"), sheet1.data());
    QCOMPARE(program.platform.ends, 0);
}

QTEST_MAIN(TestListPages)
#include "test_listpages.moc"
