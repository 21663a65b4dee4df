// The start-up page, the main menu with its website address, and the about box, driven as
// a user does.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"
#include "frame/controls.h"
#include "frame/look.h"
#include "frame/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

// Returns the text a control shows, whatever its widget class: a label's text, a button's caption
// or a group box's title. Any other widget yields an empty string, which is what the layout rows
// of pictures expect.
QString textOf(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    // Reached only when the widget is neither a label nor a button; the about box's Frame1 is
    // matched here, and its title is compared as its text.
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

} // namespace

// Every slot builds its own Program, so pages loaded, shown or closed in one test never carry over
// into the next.
class TestFramePages : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void windows_data();
    void windows();
    void startPageControlsKeepTheDefaultControlColour();
    void startPageKeyboard();
    void startPageClicksOnPictureAndLabelsDoNothing();
    void suiteLeadsToTheMainMenu();
    void mainMenuPictureButtons_data();
    void mainMenuPictureButtons();
    void mainMenuTakesNoFocus();
    void addressLabel();
    void aboutBox();
};

// Every control of the three pages: text, place and size in pixels, font.
void TestFramePages::layout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points"); // 0: the default control font

    // The address comes from the settings rather than a literal, so the row for the menu's Label2
    // follows whatever address is stored.
    const QString own = settings::ownSiteAddress();
    // Rows are named "kind control", for example "frmMenu Label2", so a failing row names both the
    // page and the control.
    auto row = [](const char *kind, const char *control, const QString &text, QRect g, double pt) {
        QTest::addRow("%s %s", kind, control) << kind << control << text << g << pt;
    };
    row("frmIndex", "Label1", "Voici la version beta 0.6.0.1 du Marvolin Off Line !", {184, 16, 385, 33}, 12);
    row("frmIndex", "Picture1", "", {32, 72, 141, 185}, 0);
    row("frmIndex", "Label2", "Vous trouverez sur ce petit logiciel un Pokedex complet comprenant les pokemons de la "
        "version Bleu et Rouge ainsi que ceux de la version Gold et Silver !", {184, 88, 465, 73}, 12);
    row("frmIndex", "Label3", "Vous trouverez aussi des liens pour de bons sites, les évolutions des pokémons ainsi "
        "que des astuces pokemons !", {184, 160, 465, 57}, 12);
    row("frmIndex", "command1", "Suite >>>", {528, 232, 113, 25}, 0);
    row("frmMenu", "Image4", "", {248, 8, 200, 50}, 0);
    row("frmMenu", "Label1", "Faites votre choix :", {24, 24, 161, 33}, 12);
    row("frmMenu", "Image6", "", {288, 72, 118, 200}, 0);
    row("frmMenu", "Image1", "", {64, 80, 130, 35}, 0);
    row("frmMenu", "Image2", "", {504, 80, 130, 35}, 0);
    row("frmMenu", "Image5", "", {64, 208, 130, 35}, 0);
    row("frmMenu", "Image3", "", {504, 208, 130, 35}, 0);
    row("frmMenu", "Label2", own, {240, 280, 233, 17}, 9.75);
    row("frmcopi", "Frame1", "Le Marvolin Off Line :", {8, 8, 353, 129}, 0);
    row("frmcopi", "Label1", "Pour toute information complementaire demandez au webmaster du Marvolin : "
        + settings::webmasterAddress(), {8, 24, 337, 33}, 0);
    row("frmcopi", "Label2", "Ce logiciel ne peut être ni reproduit ni vendu.", {64, 96, 281, 25}, 0);
    row("frmcopi", "Command1", "Fermer", {144, 144, 89, 25}, 0);
}

void TestFramePages::layout()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(double, points);

    // A fresh program per row: showing one kind loads that page alone, and the control is looked
    // up on it by name.
    Program prog;
    Page *page = prog.show(kind);
    QWidget *w = controlOf(page, control);
    QCOMPARE(textOf(w), text);
    QCOMPARE(w->geometry(), geometry);
    // A positive size asks for Comic Sans at exactly that size, with no bold, italic or underline;
    // zero only checks that the family is the default control font's.
    if (points > 0) {
        QCOMPARE(w->font().family(), QString("Comic Sans MS"));
        QCOMPARE(w->font().pointSizeF(), points);
        QVERIFY(!w->font().bold() && !w->font().italic() && !w->font().underline());
    } else {
        QCOMPARE(w->font().family(), defaultControlFont().family());
    }
    // Only a picture box that takes no focus must have a picture exactly its own size; one that
    // takes focus, as Picture1 on the start-up page does in startPageKeyboard, is left out.
    if (auto *image = qobject_cast<PictureBox *>(w); image && image->focusPolicy() == Qt::NoFocus)
        QCOMPARE(image->picture().size(), geometry.size()); // each image fills its control
}

void TestFramePages::windows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("menuBar");
    QTest::addColumn<bool>("icon");
    // The start-up page and the main menu share a caption, client size, menu bar and icon; the
    // about box is smaller and has neither a menu bar nor an icon.
    QTest::newRow("start-up page") << "frmIndex" << "Le Marvolin Off Line !" << QSize(684, 325) << true << true;
    QTest::newRow("main menu") << "frmMenu" << "Le Marvolin Off Line !" << QSize(684, 325) << true << true;
    QTest::newRow("about box") << "frmcopi" << "A propos du Marvolin Off Line !" << QSize(372, 176) << false << false;
}

void TestFramePages::windows()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, menuBar);
    QFETCH(bool, icon);

    Program prog;
    Page *page = prog.show(kind);
    verifyWindow(page, {.caption = caption, .client = client, .icon = icon});
    // A failed comparison inside verifyWindow does not leave this method, so the method returns
    // here to keep later checks off a window already known to be wrong.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(page->menuWidget() != nullptr && page->menuWidget()->isVisible(), menuBar);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's frame is centred across the available screen, within two pixels either way to
    // allow for rounding.
    QVERIFY(qAbs(page->frameGeometry().center().x() - screen.center().x()) <= 2);
}

// The page is painted in the scroll-bar colour; its labels and its picture box keep the
// default control colour, that of its button, and so stand out from it.
void TestFramePages::startPageControlsKeepTheDefaultControlColour()
{
    Program prog;
    Page *index = prog.show("frmIndex");
    const QColor page = colourFor(0x80000000u, QApplication::palette());
    const QColor control = QApplication::palette().color(QPalette::Button);
    // If the two colours were equal, the pixel checks below could not tell the page from its
    // controls.
    QVERIFY(page != control);
    QCOMPARE(index->clientArea()->grab().toImage().pixel(2, 2), page.rgb());
    for (const char *name : {"Label1", "Label2", "Label3", "Picture1", "command1"}) {
        // Near the bottom-right corner each holds neither text nor picture.
        const QImage shown = controlOf(index, name)->grab().toImage();
        // Sampled four pixels in from each control's bottom-right corner, where the page colour
        // would show if the control were not painted itself.
        QVERIFY2(shown.pixel(shown.width() - 4, shown.height() - 4) == control.rgb(), name);
    }
}

void TestFramePages::startPageKeyboard()
{
    Program prog;
    Page *index = prog.show("frmIndex");
    // The window must really be active for focusWidget() to report this page's focus.
    QVERIFY(activate(index));
    // The picture box has the focus: Enter does nothing.
    QCOMPARE(QApplication::focusWidget(), index->control("Picture1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmIndex"});
    // One Tab reaches "Suite >>>"; Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), index->control("command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Only frmMenu is loaded afterwards: pressing the button replaces the start-up page rather
    // than opening a page beside it.
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
}

void TestFramePages::startPageClicksOnPictureAndLabelsDoNothing()
{
    Program prog;
    Page *index = prog.show("frmIndex");
    for (const char *name : {"Picture1", "Label1", "Label2", "Label3"})
        clickControl(index, name);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmIndex"});
    QCOMPARE(prog.platform.opened.size(), 0);
}

void TestFramePages::suiteLeadsToTheMainMenu()
{
    Program prog;
    QPointer<Page> index = prog.show("frmIndex");
    clickControl(index, "command1");
    // settle lets the start-up page's pending deletion run, so the QPointer reads null once the
    // page is gone.
    Program::settle();
    QVERIFY(!index);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    QCOMPARE(prog.platform.ends, 0);
}

void TestFramePages::mainMenuPictureButtons_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("target");
    QTest::newRow("Pokedex") << "Image1" << "frmPokedex";
    QTest::newRow("Astuces") << "Image2" << "frmcode";
    QTest::newRow("Liens") << "Image3" << "frmlien";
    QTest::newRow("Evolution") << "Image5" << "frmevo";
}

void TestFramePages::mainMenuPictureButtons()
{
    QFETCH(QString, image);
    QFETCH(QString, target);
    Program prog;
    Page *menu = prog.show("frmMenu");
    // The title banner, the character and the label do nothing.
    for (const char *inert : {"Image4", "Image6", "Label1"})
        clickControl(menu, inert);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    clickControl(menu, image);
    // The menu is no longer loaded: each picture button replaces the menu with its target.
    QCOMPARE(prog.loadedKinds(), QStringList{target});
}

void TestFramePages::mainMenuTakesNoFocus()
{
    Program prog;
    Page *menu = prog.show("frmMenu");
    QVERIFY(activate(menu));
    // No child takes focus, so the Tab and Return below have nothing to move to or press.
    for (QWidget *w : menu->clientArea()->findChildren<QWidget *>())
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(menu, Qt::Key_Tab);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
}

void TestFramePages::addressLabel()
{
    Program prog;
    Page *menu = prog.show("frmMenu");
    auto *label = qobject_cast<QLabel *>(controlOf(menu, "Label2"));
    // An empty string means the label's text has the expected colour: the default text colour at
    // first, then blue once the pointer has passed over it.
    QCOMPARE(textColourFault(label, defaultText()), QString());
    // Without word wrap, an address longer than the label stays on one line and is cut off at the
    // label's edge.
    QVERIFY(!label->wordWrap()); // one line, cut at the label's edge

    moveOver(label);
    QCOMPARE(textColourFault(label, QColor(0, 0, 255)), QString());
    QVERIFY(!label->font().underline());
    // Leaving the label or clicking elsewhere does not turn it back.
    moveOver(controlOf(menu, "Label1"));
    clickControl(menu, "Label1");
    QCOMPARE(textColourFault(label, QColor(0, 0, 255)), QString());

    // Each click is one request, with the address as stored and the page as owner.
    click(label);
    click(label);
    QCOMPARE(prog.platform.opened.size(), 2);
    for (const auto &request : prog.platform.opened) {
        QCOMPARE(request.address, settings::ownSiteAddress());
        QCOMPARE(request.owner.data(), menu);
    }
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
}

void TestFramePages::aboutBox()
{
    Program prog;
    Page *menu = prog.show("frmMenu");
    Page *about = prog.show("frmcopi");
    // Showing a kind that is already open returns the same page and creates no second instance.
    QCOMPARE(prog.show("frmcopi"), about);
    QVERIFY(activate(about));
    QCOMPARE(QApplication::focusWidget(), about->control("Command1"));
    // The trademark line names both marks between double quotes.
    const QString notice = textOf(about->findChild<QLabel *>("Label3"));
    // Four double quotes mean exactly two quoted names, and both must be the marks named.
    QCOMPARE(notice.count('"'), 4);
    QVERIFY(notice.contains("\"Pokemon\"") && notice.contains("\"Nintendo\""));
    // Esc does nothing; Enter presses "Fermer", which closes the box only.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // After Esc both pages are still loaded, so the key neither closes the box nor touches the
    // menu.
    QCOMPARE(prog.loadedKinds(), (QStringList{"frmMenu", "frmcopi"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmMenu"});
    // The menu is the same object as before; closing the about box neither reloads nor replaces
    // it.
    QCOMPARE(prog.page("frmMenu"), menu);
}

QTEST_MAIN(TestFramePages)
#include "test_frame_pages.moc"
