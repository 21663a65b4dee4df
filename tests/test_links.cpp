// The links page frmlien: its layout, the banners and hyperlink labels that open the three
// websites, the labels turning blue under the pointer, and the way back to the main menu.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"
#include "frame/look.h"
#include "frame/settings.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

const QColor Blue(0, 0, 255);
const QStringList HyperlinkLabels{"label4", "Label2", "Label3"};

// Empty when the label's text is drawn in that colour, else what is drawn.
QString notDrawnIn(Page *page, const QString &label, const QColor &colour)
{
    return textColourFault(controlOf(page, label), colour);
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void layout_data();
    void layout();
    void bannersAndLabelsOpenTheAddressShown_data();
    void bannersAndLabelsOpenTheAddressShown();
    void hoverColoursOnlyThatLabel_data();
    void hoverColoursOnlyThatLabel();
    void backToMenuAndAFreshPageLater();
    void keyboard_data();
    void keyboard();
};

void TestLinks::initTestCase()
{
    useDistinctDesktopColours();
}

void TestLinks::window()
{
    Program prog;
    Page *page = prog.show("frmlien");
    // Taller than the other section pages.
    verifyWindow(page, {.caption = "Le Marvolin Off Line !", .client = {684, 449}});
    if (QTest::currentTestFailed())
        return;
    // The application workspace colour of the desktop, on the page only.
    const QColor workspace = colourFor(0x8000000Cu, QApplication::palette());
    QVERIFY(workspace != defaultBackground());
    QCOMPARE(shownBackground(page->clientArea()), workspace);
    // The caption with "&&" shows one ampersand.
    auto *frame3 = qobject_cast<QGroupBox *>(page->control("Frame3"));
    QVERIFY(frame3);
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(frame3);
    QVERIFY(shown);
    QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("Pikachu's pokemon & roms :"));
}

void TestLinks::layout_data()
{
    addControlColumns();
    const QColor activeBorder = colourFor(0x8000000Au, QApplication::palette());

    // Frames, labels and picture boxes without a colour of their own show the ordinary
    // control background, not the page's workspace colour: the introduction is a band of
    // it, which Frame1 covers where the two meet.
    addControlRow("intro", {.kind = "Label",
                            .caption = "Voici quelques liens pour de bons sites Pokemons : (cliquer sur la banniere pour acceder au site !)",
                            .rect = twips(120, 0, 9975, 735), .comicPoints = 12, .text = defaultText(),
                            .background = defaultBackground(), .wraps = true});
    addControlRow("Frame1", {.kind = "Frame", .caption = "Mon site : Le Marvolin !",
                             .rect = twips(1440, 480, 7455, 1695), .background = defaultBackground()});
    addControlRow("Picture1", {.kind = "PictureBox", .container = "Frame1", .rect = twips(240, 240, 6975, 975),
                               .asset = "banner_own.gif", .pictureSize = {460, 60}, .border = 2, .tabStop = 0});
    addControlRow("label4", {.kind = "Label", .container = "Frame1", .caption = settings::ownSiteAddress(),
                             .rect = twips(2280, 1320, 3135, 255), .text = defaultText(),
                             .background = activeBorder});
    addControlRow("Frame2", {.kind = "Frame", .caption = "Le Pokemon center :",
                             .rect = twips(1440, 2280, 7455, 1695), .background = defaultBackground()});
    addControlRow("Picture2", {.kind = "PictureBox", .container = "Frame2", .rect = twips(240, 240, 6975, 975),
                               .asset = "banner_fan1.jpg", .pictureSize = {473, 61}, .border = 2, .tabStop = 1});
    addControlRow("Label2", {.kind = "Label", .container = "Frame2", .caption = settings::firstFanSiteAddress(),
                             .rect = twips(2160, 1320, 3135, 255), .text = defaultText(),
                             .background = defaultBackground()});
    addControlRow("Frame3", {.kind = "Frame", .caption = "Pikachu's pokemon && roms :",
                             .rect = twips(1440, 4080, 7455, 2295), .background = defaultBackground()});
    addControlRow("Picture3", {.kind = "PictureBox", .container = "Frame3", .rect = twips(360, 240, 3345, 1875),
                               .asset = "banner_fan2.jpg", .pictureSize = {223, 125}, .border = 0, .tabStop = 2});
    addControlRow("Label3", {.kind = "Label", .container = "Frame3", .caption = settings::secondFanSiteAddress(),
                             .rect = twips(4440, 1080, 1935, 255), .text = defaultText(),
                             .background = defaultBackground()});
    addControlRow("Picture4", {.kind = "PictureBox", .rect = twips(240, 2880, 975, 975),
                               .asset = "deco_links1.gif", .pictureSize = {110, 110}, .border = 0, .tabStop = 3});
    addControlRow("Picture5", {.kind = "PictureBox", .rect = twips(9120, 2400, 975, 1695),
                               .asset = "deco_links2.gif", .pictureSize = {61, 102}, .border = 0, .tabStop = 4});
    addControlRow("Command1", {.kind = "Button", .caption = "Retour", .rect = twips(9240, 5640, 735, 375),
                               .tabStop = 5});
}

void TestLinks::layout()
{
    Program prog;
    Page *page = prog.show("frmlien");
    QVERIFY(page);
    verifyControl(page);
}

// Each banner and the label in its frame open the address that label shows, once per
// click, with the page's window as owner; the page and its labels stay as they were.
void TestLinks::bannersAndLabelsOpenTheAddressShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("own site banner") << "Picture1" << "label4";
    QTest::newRow("own site label") << "label4" << "label4";
    QTest::newRow("first fan site banner") << "Picture2" << "Label2";
    QTest::newRow("first fan site label") << "Label2" << "Label2";
    QTest::newRow("second fan site banner") << "Picture3" << "Label3";
    QTest::newRow("second fan site label") << "Label3" << "Label3";
}

void TestLinks::bannersAndLabelsOpenTheAddressShown()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    Program prog;
    Page *page = prog.show("frmlien");
    QVERIFY(page);
    const QString shown = qobject_cast<QLabel *>(controlOf(page, label))->text();
    QVERIFY(!shown.isEmpty());

    clickControl(page, control);
    QCOMPARE(prog.platform.opened.size(), 1);
    QCOMPARE(prog.platform.opened[0].address, shown);
    QCOMPARE(prog.platform.opened[0].owner.data(), static_cast<QWidget *>(page));

    clickControl(page, control); // a second click asks again
    QCOMPARE(prog.platform.opened.size(), 2);
    QCOMPARE(prog.platform.opened[1].address, shown);

    QCOMPARE(prog.loadedKinds(), QStringList{"frmlien"});
    for (const QString &other : HyperlinkLabels)
        if (other != control)
            QCOMPARE(notDrawnIn(page, other, defaultText()), QString());
}

// The pointer over one hyperlink label turns that label blue and leaves the others; over a
// banner it changes nothing. Blue stays after the pointer leaves and after "&Liens".
void TestLinks::hoverColoursOnlyThatLabel_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("label4") << "label4";
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("Label3") << "Label3";
    QTest::newRow("banner Picture1") << "Picture1";
    QTest::newRow("banner Picture3") << "Picture3";
}

void TestLinks::hoverColoursOnlyThatLabel()
{
    QFETCH(QString, control);
    Program prog;
    Page *page = prog.show("frmlien");
    QVERIFY(page);
    QWidget *label4 = controlOf(page, "label4");
    const QColor label4Background = shownBackground(label4);

    moveOver(controlOf(page, control));
    moveOver(controlOf(page, "Picture5"));
    chooseMenuItem(page, "Liens");
    Program::settle();
    QCOMPARE(prog.page("frmlien"), page);

    for (const QString &label : HyperlinkLabels)
        QCOMPARE(notDrawnIn(page, label, label == control ? Blue : defaultText()), QString());
    QCOMPARE(shownBackground(label4), label4Background);
    QVERIFY(prog.platform.opened.isEmpty());
}

// "Retour" switches to the main menu; the page comes back from the main menu's links
// button as a fresh instance, its labels in their designed colour again.
void TestLinks::backToMenuAndAFreshPageLater()
{
    Program prog;
    QPointer<Page> page = prog.show("frmlien");
    QVERIFY(page);
    for (const QString &label : HyperlinkLabels)
        moveOver(controlOf(page, label));
    QCOMPARE(notDrawnIn(page, "Label3", Blue), QString());

    clickControl(page, "Command1");
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    Program::settle();
    QVERIFY(page.isNull());

    clickControl(prog.page("frmMenu"), "Image3");
    QCOMPARE(prog.loadedKinds(), QStringList{"frmlien"});
    Page *again = prog.page("frmlien");
    QVERIFY(QTest::qWaitForWindowExposed(again));
    for (const QString &label : HyperlinkLabels)
        QCOMPARE(notDrawnIn(again, label, defaultText()), QString());
    QCOMPARE(shownBackground(again->control("label4")), colourFor(0x8000000Au, QApplication::palette()));
    QVERIFY(prog.platform.opened.isEmpty());
}

// The focus starts on the first banner, where Enter and Space do nothing; five Tabs bring
// it to "Retour", which they then press.
void TestLinks::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestLinks::keyboard()
{
    QFETCH(int, key);
    Program prog;
    Page *page = prog.show("frmlien");
    QVERIFY(page);
    QVERIFY(typeKey(page, Qt::Key(key)));
    QTest::qWait(50);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmlien"});
    QVERIFY(prog.platform.opened.isEmpty());

    const QStringList stops{"Picture2", "Picture3", "Picture4", "Picture5", "Command1"};
    for (const QString &stop : stops) {
        QVERIFY(typeKey(page, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), page->control(stop));
    }
    QVERIFY(typeKey(page, Qt::Key(key)));
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    QVERIFY(prog.platform.opened.isEmpty());
}

QTEST_MAIN(TestLinks)
#include "test_links.moc"
