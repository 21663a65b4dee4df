// The tips page frmcode and the evolutions page frmevo: their layouts, the way back to the
// main menu, and the evolutions page's buttons that do nothing.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

// Shared by every label that sits inside a frame on the tips page, while the frames themselves and
// Label1 use defaultBackground().
const QColor LightGrey(192, 192, 192);

} // namespace

// Qt runs each X_data slot before X, and X runs once per row, with QFETCH reading that row's
// columns.
class TestTipsEvolutions : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this once before any test function, so the desktop colours it sets hold for every
    // row of every test.
    void initTestCase();
    void window_data();
    void window();
    void tipsLayout_data();
    void tipsLayout();
    void evolutionsLayout_data();
    void evolutionsLayout();
    void backToMenu_data();
    void backToMenu();
    void evolutionButtonsDoNothing_data();
    void evolutionButtonsDoNothing();
};

void TestTipsEvolutions::initTestCase()
{
    useDistinctDesktopColours();
}

// The two expected captions differ in capitalisation and spacing, so each row carries its own
// exact text rather than a shared constant.
void TestTipsEvolutions::window_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("tips") << "frmcode" << "Le marvolin Off Line  !";
    QTest::newRow("evolutions") << "frmevo" << "Le Marvolin Off Line !";
}

void TestTipsEvolutions::window()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    Program prog;
    Page *page = prog.show(kind);
    verifyWindow(page, {.caption = caption, .client = {684, 325}});
    // verifyWindow can only record a failure, not return from this function, so the check stops
    // the background comparison from running on a window that already failed.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownBackground(page->clientArea()), defaultBackground());
}

void TestTipsEvolutions::tipsLayout_data()
{
    // The columns must exist before addControlRow adds rows; verifyControl then reads the current
    // row to know which control to check.
    addControlColumns();
    const QString label2 =
        "Aller parler au type de Jadielle, celui qui vous montre comment attraper des pokemons avec "
        "une pokeball, puis répondez non à sa question. Il ne vous reste plus qu'à allait faire du "
        "surf sur le coté droit de Cramoise ile.";
    const QString label5 =
        "C'est pas vraiment une astuce mais ca peut servir Dans le casino Rocket arretez vous devant "
        "un tabouret et appuyez sur A allez devant un autre tbouret et recommencer l'operation un peu "
        "partout dans le casino, vous finirez bien par trouver des jetons Personnellement j'ai gagné "
        "100 jetons d'un coup avec cette astuce. ATTENTION : Faut pas trop en abuser sinon ca marche "
        "plus !!! ";
    // QString::size counts UTF-16 code units, so each accented letter such as é counts as one.
    QCOMPARE(label5.size(), 378); // the fixture itself keeps the trailing blank

    addControlRow("Label1", {.kind = "Label", .caption = "Voici quelques astuces pour le jeu pokemon :",
                             .rect = twips(120, 120, 5055, 495), .comicPoints = 12,
                             .text = defaultText(), .background = defaultBackground(), .wraps = true});
    // Tab stop 0 gives Retour the focus when the page opens, which backToMenu relies on for its
    // Enter and Space rows.
    addControlRow("Command1", {.kind = "Button", .caption = "Retour", .rect = twips(8640, 120, 1215, 375),
                               .tabStop = 0});
    addControlRow("Frame1", {.kind = "Frame", .caption = "Pokemon de niveau superieur à 130 :",
                             .rect = twips(120, 720, 9855, 1335), .background = defaultBackground()});
    // With a container set, the rect is read inside Frame1: the offset 120,360 and width 9375 fit
    // within the frame's 9855 by 1335 box.
    addControlRow("Label2", {.kind = "Label", .container = "Frame1", .caption = label2,
                             .rect = twips(120, 360, 9375, 855), .comicPoints = 9.75,
                             .text = QColor(0, 0, 0), .background = LightGrey, .wraps = true});
    addControlRow("Frame4", {.kind = "Frame", .caption = "Jeton gratuit",
                             .rect = twips(120, 2160, 9855, 1455), .background = defaultBackground()});
    addControlRow("Label5", {.kind = "Label", .container = "Frame4", .caption = label5,
                             .rect = twips(120, 240, 9615, 1095), .comicPoints = 9.75,
                             .text = defaultText(), .background = LightGrey, .wraps = true});
    addControlRow("Frame2", {.kind = "Frame", .caption = "Pokeball en Master ball",
                             .rect = twips(120, 3720, 4815, 975), .background = defaultBackground()});
    addControlRow("Label3", {.kind = "Label", .container = "Frame2",
                             .caption = "Appuyer sur B et sur la fleche du bas en même temps que vous lancez la pokeball .",
                             .rect = twips(120, 240, 4575, 615), .comicPoints = 9.75,
                             .text = defaultText(), .background = LightGrey, .wraps = true});
    addControlRow("Frame3", {.kind = "Frame", .caption = "Pokeball en Ultraball",
                             .rect = twips(5160, 3720, 4815, 975), .background = defaultBackground()});
    addControlRow("Label4", {.kind = "Label", .container = "Frame3",
                             .caption = "Appuyer sur B et sur la fleche du haut en même temps que vous lancez la pokeball .",
                             .rect = twips(120, 240, 4575, 615), .comicPoints = 9.75,
                             .text = defaultText(), .background = LightGrey, .wraps = true});
}

// The row's name and expected values come from tipsLayout_data, so this one body checks each
// control in turn.
void TestTipsEvolutions::tipsLayout()
{
    Program prog;
    Page *page = prog.show("frmcode");
    QVERIFY(page);
    verifyControl(page);
}

void TestTipsEvolutions::evolutionsLayout_data()
{
    addControlColumns();
    // As on the tips page, Retour holds tab stop 0 and so starts with the focus.
    addControlRow("Command1", {.kind = "Button", .caption = "Retour", .rect = twips(4560, 0, 855, 375),
                               .tabStop = 0});
    // Tab stops 1 to 3 fix the order in which evolutionButtonsDoNothing reaches these buttons by
    // pressing Tab.
    addControlRow("Command2", {.kind = "Button", .caption = "Les Pokemons à 2 évoltions !",
                               .rect = twips(480, 1800, 2295, 375), .tabStop = 1});
    addControlRow("Command3", {.kind = "Button", .caption = "Les Pokémons à 1 évoltion !",
                               .rect = twips(7440, 1800, 2295, 375), .tabStop = 2});
    addControlRow("Command4", {.kind = "Button", .caption = "Les Pokémon qui n'évolue pas !",
                               .rect = twips(3840, 3720, 2655, 375), .tabStop = 3});
    // Images have no background of their own: the page shows through their transparency.
    addControlRow("Image3", {.kind = "Image", .rect = twips(4440, 1080, 1200, 1200),
                             .background = defaultBackground(), .asset = "evo3.gif",
                             .pictureSize = {80, 80}});
    // The images get no tab stop in these rows, so the keyboard cases below only cover the three
    // buttons.
    addControlRow("Image2", {.kind = "Image", .rect = twips(840, 3120, 1200, 1200),
                             .background = defaultBackground(), .asset = "evo2.gif",
                             .pictureSize = {80, 80}});
    addControlRow("Image1", {.kind = "Image", .rect = twips(8160, 3120, 1200, 1200),
                             .background = defaultBackground(), .asset = "evo1.gif",
                             .pictureSize = {80, 80}});
}

void TestTipsEvolutions::evolutionsLayout()
{
    Program prog;
    Page *page = prog.show("frmevo");
    QVERIFY(page);
    verifyControl(page);
}

// "Retour" by a click, or by Enter or Space right after the page opens, since it has the
// focus: the main menu replaces the page, and the page is gone.
void TestTipsEvolutions::backToMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key"); // 0: a mouse click
    // Three rows per page, six in all, so both pages are checked for each way of pressing Retour.
    for (const char *kind : {"frmcode", "frmevo"}) {
        QTest::addRow("%s click", kind) << kind << 0;
        QTest::addRow("%s Enter", kind) << kind << int(Qt::Key_Return);
        QTest::addRow("%s Space", kind) << kind << int(Qt::Key_Space);
    }
}

void TestTipsEvolutions::backToMenu()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    Program prog;
    // A QPointer rather than a raw pointer lets the test see the page's destruction instead of
    // holding a dangling address.
    QPointer<Page> page = prog.show(kind);
    QVERIFY(page);
    // A non-zero key goes to whatever has the focus, which is Retour at this point, so no Tab is
    // needed first.
    if (key)
        QVERIFY(typeKey(page, Qt::Key(key)));
    else
        clickControl(page, "Command1");
    // Only the menu is loaded afterwards, so the page was unloaded rather than merely hidden
    // behind the menu.
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    Program::settle();
    // The QPointer reads null only once the page object is actually destroyed, so this check comes
    // after settle().
    QVERIFY(page.isNull());
    // Returning to the menu must not leave any entry in the platform's opened record.
    QVERIFY(prog.platform.opened.isEmpty());
}

// The three buttons named after evolution groups and the three pictures have no handler:
// neither a click nor Enter or Space on a focused button shows or unloads anything.
void TestTipsEvolutions::evolutionButtonsDoNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key"); // 0: a mouse click
    const char *buttons[] = {"Command2", "Command3", "Command4"};
    // Focus starts on Command1 at tab stop 0, so button i needs i + 1 Tabs: Command2 needs one Tab
    // and Command4 needs three.
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s click", buttons[i]) << buttons[i] << 0 << 0;
        QTest::addRow("%s Enter", buttons[i]) << buttons[i] << i + 1 << int(Qt::Key_Return);
        QTest::addRow("%s Space", buttons[i]) << buttons[i] << i + 1 << int(Qt::Key_Space);
    }
    // Images take only click rows, since they have no tab stop to reach them by keyboard.
    for (const char *image : {"Image1", "Image2", "Image3"})
        QTest::addRow("%s click", image) << image << 0 << 0;
}

void TestTipsEvolutions::evolutionButtonsDoNothing()
{
    QFETCH(QString, control);
    QFETCH(int, tabs);
    QFETCH(int, key);
    Program prog;
    QPointer<Page> page = prog.show("frmevo");
    QVERIFY(page);
    if (key) {
        for (int i = 0; i < tabs; ++i)
            QVERIFY(typeKey(page, Qt::Key_Tab));
        // Confirms the Tabs landed on the intended button, so the key below tests that button and
        // not another one.
        QCOMPARE(QApplication::focusWidget(), page->control(control));
        QVERIFY(typeKey(page, Qt::Key(key)));
    } else {
        clickControl(page, control);
    }
    // The short wait gives any queued or delayed reaction to the click or key time to run before
    // the checks.
    QTest::qWait(50);
    Program::settle();
    QVERIFY(!page.isNull());
    // The program still maps frmevo to this same object, which rules out the page being unloaded
    // and then loaded again.
    QCOMPARE(prog.page("frmevo"), page.data());
    QCOMPARE(prog.loadedKinds(), QStringList{"frmevo"});
    // A count of zero shows that nothing asked the platform to end the program.
    QCOMPARE(prog.platform.ends, 0);
}

QTEST_MAIN(TestTipsEvolutions)
#include "test_tips_evolutions.moc"
