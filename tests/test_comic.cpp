// The comic episode chooser and the five pages of comic episode 1.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"
#include "frame/controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using lm::Page;
using lm::test::Program;
using lm::test::clickControl;
using lm::test::controlOf;
using lm::test::textColourFault;
using lm::test::verifyWindow;

namespace {

QString comicKind(int n)
{
    return QStringLiteral("frmbd1p%1").arg(n);
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Centred on the screen, whether the window's frame or its client area is what is centred.
bool centred(const QWidget *page)
{
    const QRect frame = page->frameGeometry();
    const QPoint off = frame.center() - available().center();
    return qAbs(off.x()) <= (frame.width() - page->width()) / 2 + 1
        && qAbs(off.y()) <= (frame.height() - page->height()) / 2 + 1;
}

} // namespace

class TestComic : public QObject {
    Q_OBJECT
private slots:
    void pageLayout_data();
    void pageLayout();
    void focusAndTabOrder_data();
    void focusAndTabOrder();
    void startPosition_data();
    void startPosition();
    void readingOrder();
    void episodeLabelShowsOneFirstPage();
    void firstPageTurnsToAnOpenSecondPage();
    void lastPageSuiteDoesNothing();
    void fermerClosesOnlyItsPage_data();
    void fermerClosesOnlyItsPage();
    void chooserLayout();
    void episodeLabelTextClearOfItsBorder();
    void chooserBdItemDoesNothing();
};

void TestComic::pageLayout_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("boxWidth");     // pixels
    QTest::addColumn<QSize>("pictureSize");

    const QString accented = QStringLiteral("Episode 1 : Mon premier Pokémon");
    QTest::newRow("frmbd1p1") << 1 << accented << true << 353 << QSize(355, 548);
    QTest::newRow("frmbd1p2") << 2 << accented << false << 361 << QSize(356, 548);
    QTest::newRow("frmbd1p3") << 3 << accented << false << 361 << QSize(355, 548);
    QTest::newRow("frmbd1p4") << 4 << accented << false << 353 << QSize(355, 548);
    QTest::newRow("frmbd1p5") << 5 << QStringLiteral("Episode 1 : Mon premier pokemon") << false << 361
                              << QSize(356, 548);
}

void TestComic::pageLayout()
{
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(bool, icon);
    QFETCH(int, boxWidth);
    QFETCH(QSize, pictureSize);

    Program prog;
    Page *page = prog.show(comicKind(number));
    verifyWindow(page, {.caption = caption, .client = {582, 567}, .icon = icon});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!page->menuWidget());

    auto *box = qobject_cast<lm::PictureBox *>(controlOf(page, "Picture1"));
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(8, 8, boxWidth, 553));
    // The page's own picture, at its own pixel size: a mix-up between pages shows here.
    const QImage own(QStringLiteral(ASSETS_DIR "/comic/page%1.jpg").arg(number));
    QCOMPARE(own.size(), pictureSize);
    QCOMPARE(box->picture().size(), pictureSize);
    QCOMPARE(box->picture().toImage().convertToFormat(own.format()), own);

    QCOMPARE(qobject_cast<QPushButton *>(controlOf(page, "Command2"))->text(), QStringLiteral("Suite -->"));
    QCOMPARE(qobject_cast<QPushButton *>(controlOf(page, "Command1"))->text(), QStringLiteral("Fermer"));
}

void TestComic::focusAndTabOrder_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("order"); // focus at opening, then after each Tab

    const QStringList closeFirst{"Command1", "Picture1", "Command2", "Command1"};
    const QStringList pictureFirst{"Picture1", "Command2", "Command1", "Picture1"};
    QTest::newRow("frmbd1p1") << 1 << closeFirst;
    QTest::newRow("frmbd1p2") << 2 << pictureFirst;
    QTest::newRow("frmbd1p3") << 3 << QStringList{"Command1", "Command2", "Picture1", "Command1"};
    QTest::newRow("frmbd1p4") << 4 << pictureFirst;
    QTest::newRow("frmbd1p5") << 5 << pictureFirst;
}

void TestComic::focusAndTabOrder()
{
    QFETCH(int, number);
    QFETCH(QStringList, order);

    Program prog;
    Page *page = prog.show(comicKind(number));
    QVERIFY(page);
    QCOMPARE(page->focusWidget(), controlOf(page, order.first()));
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(page->focusWidget(), Qt::Key_Tab);
        QCOMPARE(page->focusWidget(), controlOf(page, order.at(i)));
    }
}

void TestComic::startPosition_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(comicKind(n))) << n;
}

void TestComic::startPosition()
{
    QFETCH(int, number);

    Program prog;
    Page *page = prog.show(comicKind(number));
    QVERIFY(page);
    const QRect frame = page->frameGeometry();
    if (number < 5) {
        // Shown without owner: centred on the screen.
        QVERIFY2(centred(page), qPrintable(QDebug::toString(frame)));
    } else {
        // At its design place, 4185 twips from the screen's left edge; its design place
        // lies 30 twips below the screen's top edge, which would hide a caption bar, so the
        // window comes down as far as its frame needs to stay on the screen.
        QCOMPARE(page->geometry().x(), 279);
        QVERIFY2(frame.top() >= available().top(), qPrintable(QDebug::toString(frame)));
    }
}

void TestComic::readingOrder()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    QVERIFY(chooser);
    clickControl(chooser, "Label2");
    Program::settle();
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", "frmbd1p1"}));

    for (int n = 1; n <= 4; ++n) {
        Page *page = prog.page(comicKind(n));
        QVERIFY(page);
        // The next page opens at its own start position, wherever the user put this one.
        page->move(page->pos() + QPoint(37, 23));
        clickControl(page, "Command2");
        Program::settle();
        QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", comicKind(n + 1)}));
        Page *next = prog.page(comicKind(n + 1));
        if (n + 1 < 5)
            QVERIFY(centred(next));
        else
            QCOMPARE(next->geometry().x(), 279);
    }
    QCOMPARE(prog.platform.ends, 0);
}

void TestComic::episodeLabelShowsOneFirstPage()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    clickControl(chooser, "Label2");
    QPointer<Page> first = prog.page("frmbd1p1");
    QVERIFY(first);
    clickControl(chooser, "Label2");
    Program::settle();
    QCOMPARE(prog.page("frmbd1p1"), first.data());
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", "frmbd1p1"}));

    // The page is a window of its own: leaving the chooser through its bar leaves it open.
    lm::test::chooseMenuItem(chooser, "Index");
    Program::settle();
    QCOMPARE(prog.loadedKinds(), QStringList({"frmMenu", "frmbd1p1"}));
    QVERIFY(first && first->isVisible());
}

void TestComic::firstPageTurnsToAnOpenSecondPage()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    QPointer<Page> second = prog.show("frmbd1p2");
    clickControl(chooser, "Label2");
    Program::settle();
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", "frmbd1p1", "frmbd1p2"}));

    clickControl(prog.page("frmbd1p1"), "Command2");
    Program::settle();
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", "frmbd1p2"}));
    QCOMPARE(prog.page("frmbd1p2"), second.data());
}

void TestComic::lastPageSuiteDoesNothing()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    QPointer<Page> last = prog.show("frmbd1p5");
    const QRect where = last->geometry();
    clickControl(last, "Command2");
    QTest::keyClick(controlOf(last, "Command2"), Qt::Key_Space);
    Program::settle();
    QVERIFY(last);
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd", "frmbd1p5"}));
    QCOMPARE(last->geometry(), where);
    QVERIFY(chooser->isVisible() && last->isVisible());
}

void TestComic::fermerClosesOnlyItsPage_data()
{
    startPosition_data();
}

void TestComic::fermerClosesOnlyItsPage()
{
    QFETCH(int, number);

    Program prog;
    prog.show("frmBd");
    QStringList open{"frmBd"};
    for (int n = 1; n <= 5; ++n) {
        prog.show(comicKind(n));
        open << comicKind(n);
    }
    clickControl(prog.page(comicKind(number)), "Command1");
    Program::settle();
    open.removeOne(comicKind(number));
    QCOMPARE(prog.loadedKinds(), open);
    QCOMPARE(prog.platform.ends, 0);

    // Opened again, it is a fresh page that comes back.
    QVERIFY(prog.show(comicKind(number)));
}

void TestComic::chooserLayout()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    verifyWindow(chooser, {.caption = "Le Marvolin Off Line !", .client = {684, 325}});
    if (QTest::currentTestFailed())
        return;

    struct Expected {
        const char *name;
        QString text;
        QRect geometry;
    };
    const Expected labels[] = {
        {"Label1", QStringLiteral("Choisissez votre épisode :"), QRect(24, 16, 201, 25)},
        {"Label2", QStringLiteral("Episode 1 : Mon premier Pokémon"), QRect(24, 48, 249, 25)},
        {"Label3", QStringLiteral("Suite des épisodes dans les prochaines versions du Marvolin Off Line !"),
         QRect(328, 224, 297, 57)},
    };
    for (const Expected &e : labels) {
        auto *label = qobject_cast<QLabel *>(controlOf(chooser, e.name));
        QVERIFY2(label, e.name);
        QCOMPARE(label->text(), e.text);
        QCOMPARE(label->geometry(), e.geometry);
        QCOMPARE(label->font().family(), QStringLiteral("Comic Sans MS"));
    }

    // Only the episode label has a background and a border of its own.
    const QImage shot = chooser->clientArea()->grab().toImage();
    auto *episode = qobject_cast<QLabel *>(controlOf(chooser, "Label2"));
    QCOMPARE(episode->frameShape(), QFrame::Box);
    QCOMPARE(episode->frameWidth(), 1);
    QCOMPARE(shot.pixelColor(episode->geometry().topLeft() + QPoint(3, 20)), QColor(255, 255, 128));
    const QColor page = chooser->clientArea()->palette().color(chooser->clientArea()->backgroundRole());
    auto *label1 = controlOf(chooser, "Label1");
    QCOMPARE(shot.pixelColor(label1->geometry().bottomRight() - QPoint(1, 1)), page);
    QCOMPARE(qobject_cast<QLabel *>(label1)->frameShape(), QFrame::NoFrame);

    // The closing line in the desktop's menu text colour.
    QCOMPARE(textColourFault(controlOf(chooser, "Label3"), QApplication::palette().color(QPalette::WindowText)),
             QString());

    // Clicking the other labels does nothing.
    clickControl(chooser, "Label1");
    clickControl(chooser, "Label3");
    Program::settle();
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd"}));
}

// The episode label's text stands inside its border with room on both sides, as a bordered
// label draws its text, not pressed against the left line with the spare room all on the right.
void TestComic::episodeLabelTextClearOfItsBorder()
{
    Program prog;
    Page *chooser = prog.show("frmBd");
    auto *episode = qobject_cast<QLabel *>(controlOf(chooser, "Label2"));
    QVERIFY(episode);
    const QImage shot = episode->grab().toImage();
    const int border = episode->frameWidth();
    const QColor paper = shot.pixelColor(border, shot.height() / 2);
    QCOMPARE(paper, QColor(255, 255, 128));

    // The columns and rows inside the border where the text leaves its ink.
    QRect ink;
    for (int y = border; y < shot.height() - border; ++y)
        for (int x = border; x < shot.width() - border; ++x)
            if (shot.pixelColor(x, y) != paper)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    // Paper between the line and the text on each side: at least 2 pixels everywhere, so
    // the text neither touches the line nor is cut by it.
    const int gaps[] = {ink.left() - border, ink.top() - border, shot.width() - border - 1 - ink.right(),
                        shot.height() - border - 1 - ink.bottom()};
    const QString shown = QStringLiteral("left %1, top %2, right %3, bottom %4 px")
                              .arg(gaps[0]).arg(gaps[1]).arg(gaps[2]).arg(gaps[3]);
    for (int gap : gaps)
        QVERIFY2(gap >= 2, qPrintable(shown));
}

void TestComic::chooserBdItemDoesNothing()
{
    Program prog;
    QPointer<Page> chooser = prog.show("frmBd");
    QVERIFY(chooser);
    QAction *bd = chooser->menuItem("BD");
    QVERIFY(bd);
    QCOMPARE(bd->text(), QStringLiteral("&BD"));
    QVERIFY(!chooser->menuItem("Evolution"));
    const QRect where = chooser->geometry();

    bd->trigger();
    Program::settle();
    QVERIFY(chooser);
    QCOMPARE(prog.page("frmBd"), chooser.data());
    QCOMPARE(prog.loadedKinds(), QStringList({"frmBd"}));
    QCOMPARE(chooser->geometry(), where);
    QVERIFY(chooser->isVisible());
}

QTEST_MAIN(TestComic)
#include "test_comic.moc"
