// The version chooser and the Gold/Silver notice page: what they show, and where their
// buttons lead by mouse, by access key and by Enter on the button that holds the focus.
#include "frame/controls.h"
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lm;
using namespace lm::test;

class TestChooser : public QObject {
    Q_OBJECT

private slots:
    void chooserShowsItsLayout();
    void chooserLeadsOn_data();
    void chooserLeadsOn();
    void goldNotice_data();
    void goldNotice();
};

void TestChooser::chooserShowsItsLayout()
{
    Program program;
    Page *page = program.show("frmPokedex");
    verifyWindow(page, {.caption = "Le Marvolin Off line !", .client = {684, 325}});
    if (QTest::currentTestFailed())
        return;
    auto *label = qobject_cast<QLabel *>(controlOf(page, "Label1"));
    QCOMPARE(label->text(), QStringLiteral("Choisissez votre version :"));
    QCOMPARE(label->geometry(), QRect(256, 56, 201, 33));
    QCOMPARE(label->font().family(), QStringLiteral("Comic Sans MS"));
    auto *blue = qobject_cast<QPushButton *>(controlOf(page, "Command1"));
    auto *gold = qobject_cast<QPushButton *>(controlOf(page, "Command2"));
    QCOMPARE(blue->text(), QStringLiteral("Pokemon &Bleu/Rouge"));
    QCOMPARE(blue->geometry(), QRect(200, 144, 121, 33));
    QCOMPARE(gold->text(), QStringLiteral("Pokemon &Gold/Silver"));
    QCOMPARE(gold->geometry(), QRect(360, 144, 121, 33));

    // The 75-pixel picture in a borderless 73-pixel box: drawn from the corner, clipped,
    // and its transparent pixels show the box's own background.
    auto *box = qobject_cast<PictureBox *>(controlOf(page, "Picture1"));
    QCOMPARE(box->geometry(), QRect(312, 208, 73, 73));
    QCOMPARE(box->frameWidth(), 0);
    QCOMPARE(box->picture().size(), QSize(75, 75));
    const QImage picture = box->picture().toImage();
    const QImage shown = box->grab().toImage();
    QCOMPARE(shown.size(), QSize(73, 73));
    int transparent = 0, opaque = 0;
    for (int y = 0; y < 73; ++y) {
        for (int x = 0; x < 73; ++x) {
            const QRgb source = picture.pixel(x, y);
            const QRgb seen = shown.pixel(x, y);
            if (qAlpha(source) == 0) {
                ++transparent;
                QCOMPARE(QColor(seen), box->palette().color(box->backgroundRole()));
            } else if (qAlpha(source) == 255) {
                ++opaque;
                QCOMPARE(qRgb(qRed(seen), qGreen(seen), qBlue(seen)), qRgb(qRed(source), qGreen(source), qBlue(source)));
            }
        }
    }
    QVERIFY(transparent > 0 && opaque > 0);
}

void TestChooser::chooserLeadsOn_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");
    QTest::newRow("click Bleu/Rouge") << "click Command1" << "frmpokbr";
    QTest::newRow("click Gold/Silver") << "click Command2" << "frmgold";
    QTest::newRow("Alt+B") << "Alt+B" << "frmpokbr";
    QTest::newRow("Alt+G") << "Alt+G" << "frmgold";
    QTest::newRow("Enter at once") << "Enter" << "frmpokbr";
    QTest::newRow("Tab, Enter") << "Tab Enter" << "frmgold";
    // No default button: Enter with the focus on the picture does nothing.
    QTest::newRow("Tab, Tab, Enter") << "Tab Tab Enter" << "frmPokedex";
    QTest::newRow("Pokedex item") << "menu pokedex" << "frmPokedex";
}

// Each way of choosing switches to its target and the chooser goes; its own menu item
// does nothing.
void TestChooser::chooserLeadsOn()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    Program program;
    QPointer<Page> page = program.showActive("frmPokedex");
    QVERIFY(page);
    if (input.startsWith("click "))
        clickControl(page, input.mid(6));
    else if (input == "Alt+B")
        QTest::keyClick(page, Qt::Key_B, Qt::AltModifier);
    else if (input == "Alt+G")
        QTest::keyClick(page, Qt::Key_G, Qt::AltModifier);
    else if (input == "menu pokedex")
        chooseMenuItem(page, "pokedex");
    else
        for (const QString &key : input.split(' '))
            QTest::keyClick(QApplication::focusWidget(), key == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
    // Done as soon as the input is handled, and nothing more comes later.
    QCOMPARE(program.loadedKinds(), QStringList{target});
    QTest::qWait(200);
    QCOMPARE(program.loadedKinds(), QStringList{target});
    Program::settle();
    QCOMPARE(bool(page), target == "frmPokedex");
    QCOMPARE(program.platform.ends, 0);
}

void TestChooser::goldNotice_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click Retour") << false;
    QTest::newRow("Enter at once") << true;
}

// Reached from the chooser; "Retour" leads to the main menu, never back to the chooser.
void TestChooser::goldNotice()
{
    QFETCH(bool, byEnter);
    Program program;
    Page *chooser = program.showActive("frmPokedex");
    clickControl(chooser, "Command2");
    Program::settle();
    Page *page = program.page("frmgold");
    QVERIFY(page);
    QCOMPARE(program.loadedKinds(), QStringList{"frmgold"});
    verifyWindow(page, {.caption = "Le Marvolin Off Line", .client = {684, 325}});
    if (QTest::currentTestFailed())
        return;
    auto *label1 = qobject_cast<QLabel *>(controlOf(page, "Label1"));
    auto *label2 = qobject_cast<QLabel *>(controlOf(page, "Label2"));
    QCOMPARE(label1->text(), QStringLiteral("Vous trouverez le Pokedex de la version gold dans la prochaine "
                                            "version du Marvolin Off Line."));
    QCOMPARE(label1->geometry(), QRect(80, 96, 497, 49));
    QCOMPARE(label2->text(), QStringLiteral("Merci de votre compréhension."));
    QCOMPARE(label2->geometry(), QRect(216, 152, 369, 33));
    // The notice fills two lines of its label.
    const QFontMetrics metrics(label1->font());
    const QRect text = metrics.boundingRect(label1->contentsRect(), Qt::TextWordWrap, label1->text());
    QCOMPARE(text.height() / metrics.lineSpacing(), 2);
    auto *retour = qobject_cast<QPushButton *>(controlOf(page, "Command1"));
    QCOMPARE(retour->text(), QStringLiteral("Retour"));
    QCOMPARE(retour->geometry(), QRect(312, 216, 65, 25));

    QVERIFY(activate(page));
    QCOMPARE(QApplication::focusWidget(), retour);
    if (byEnter)
        QTest::keyClick(retour, Qt::Key_Return);
    else
        click(retour);
    Program::settle();
    QCOMPARE(program.loadedKinds(), QStringList{"frmMenu"});
}

QTEST_MAIN(TestChooser)
#include "test_chooser.moc"
