// The menu bar of the ten section pages: its menus and items as each page writes them,
// where each item leads, and the keyboard road through the access keys.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

// One menu entry: its object name, its caption with "&" before the access letter, and where
// choosing it leads. items() reads an empty target as "the page stays and nothing new opens",
// "about" as the about box opening beside the page, and any other value except "quit" as the page
// kind that replaces the current one.
struct Item {
    QString name, caption, target; // target: page kind, "about", "quit" or "" (does nothing)
};

// Items are kept in the order of the menus' actions: index 0 sits in the first menu, 1 to 5 in the
// second, and 6 in the third. bars() relies on this order when it joins the three menus into one
// list.
struct Bar {
    QString page;
    QStringList menuNames;
    QList<Item> items; // Quitter, five navigation items, about item
};

// The bars as they read on each page, written out in full.
QList<Bar> expectedBars()
{
    // The bar of frmIndex. Every other page starts from a copy and edits entries by index (1
    // Index, 2 Pokedex, 3 Astuces, 4 Evolution, 5 Liens, 6 about), so a change here reaches every
    // page that does not override that entry.
    auto standard = [](const QString &page) {
        return Bar{page, {"Fichier", "Menu", "aide"},
                   {{"Quitter", "&Quitter", "quit"},
                    {"Index", "&Index", "frmMenu"},
                    {"Pokedex", "&Pokedex", "frmPokedex"},
                    {"Astuces", "&Astuces", "frmcode"},
                    {"Evolution", "&Evolution", "frmevo"},
                    {"Liens", "&Liens", "frmlien"},
                    {"cop", "A p&ropos ...", "about"}}};
    };
    QList<Bar> bars;
    bars << standard("frmIndex");

    Bar menu = standard("frmMenu");
    // Clearing the target marks the item that leads to the page itself; items() then expects
    // frmMenu and the pok25 sheet to stay exactly as they were.
    menu.items[1].target.clear();
    bars << menu;

    Bar pokedex = standard("frmPokedex");
    pokedex.items[2].target.clear();
    bars << pokedex;

    Bar list1 = standard("frmpokbr");
    // The trailing space is part of the expected caption, because captions() is compared for exact
    // equality.
    list1.items[5].caption = "&Liens ";
    bars << list1;

    Bar list2 = standard("frmpokbr2");
    // Only the object names differ on this page; the captions stay those of the standard bar.
    list2.menuNames = {"fichier", "menu", "aide"};
    list2.items[0].name = "quitter";
    list2.items[1].name = "index";
    list2.items[2].name = "pokedex";
    list2.items[3].name = "astuces";
    list2.items[5].name = "lien";
    bars << list2;

    Bar gold = standard("frmgold");
    // The whole entry is replaced, so name and caption both become the singular form while the
    // item still leads to frmcode.
    gold.items[3] = {"Astuce", "&Astuce", "frmcode"};
    gold.items[5].name = "liens";
    bars << gold;

    Bar code = standard("frmcode");
    code.items[3].target.clear();
    bars << code;

    Bar evo = standard("frmevo");
    evo.menuNames = {"Fichier", "menu", "aide"};
    evo.items[3].name = "code";
    // On frmevo the Evolution item is the current-page item. Its object name is spelled as it
    // stands here, and its target is empty.
    evo.items[4] = {"evoltion", "&Evolution", ""};
    evo.items[5].name = "lien";
    // The access letter here is p, which the "about by p" row of accessKeys_data uses.
    evo.items[6] = {"copi", "A &props ...", "about"};
    bars << evo;

    Bar lien = standard("frmlien");
    lien.items[5].target.clear();
    // The "&" before r gives this about item its access key, used by the "about by r" row.
    lien.items[6].caption = "A p&ropos de ...";
    bars << lien;

    Bar bd = standard("frmBd");
    // The fourth navigation slot is a "BD" item with no target, so choosing it on frmBd does
    // nothing.
    bd.items[4] = {"BD", "&BD", ""};
    bd.items[6].caption = "A p&ropos...";
    bars << bd;
    return bars;
}

const Bar &barOf(const QString &page)
{
    // The list is built once, on the first lookup. An unknown page reaches qFatal and stops the
    // whole run instead of returning a reference to nothing.
    static const QList<Bar> bars = expectedBars();
    for (const Bar &bar : bars)
        if (bar.page == page)
            return bar;
    qFatal("no bar for %s", qPrintable(page));
}

// Separators, shortcuts and check marks are turned into markers. A plain-caption comparison then
// fails when one appears: for example, "&Quitter" with a shortcut becomes "&Quitter <shortcut>".
QStringList captions(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions) {
        // A separator, a shortcut key or a check mark shows up in the list.
        QString text = a->text();
        if (a->isSeparator())
            text = "<separator>";
        if (!a->shortcut().isEmpty())
            text += " <shortcut>";
        if (a->isCheckable())
            text += " <checkable>";
        list << text;
    }
    return list;
}

} // namespace

class TestMenuBar : public QObject {
    Q_OBJECT

private slots:
    void bars_data();
    void bars();
    void items_data();
    void items();
    void quitEndsWithEveryWindowOpen();
    void aboutItemGivesOneBoxThatOutlivesTheSwitch();
    void currentPageItemLeavesAHyperlinkBlue();
    void accessKeys_data();
    void accessKeys();
};

void TestMenuBar::bars_data()
{
    QTest::addColumn<QString>("page");
    for (const Bar &bar : expectedBars())
        QTest::newRow(qPrintable(bar.page)) << bar.page;
}

void TestMenuBar::bars()
{
    QFETCH(QString, page);
    const Bar &bar = barOf(page);
    Program prog;
    Page *p = prog.show(page);
    QVERIFY(p);
    QList<QAction *> menus = p->menuBar()->actions();
    // The three menu captions are the same on every page, even where the menus' object names
    // differ.
    QCOMPARE(captions(menus), (QStringList{"&Fichier", "&Menu", "&?"}));
    QStringList names;
    for (QAction *m : menus)
        names << m->menu()->objectName();
    QCOMPARE(names, bar.menuNames);

    const QList<QAction *> fichier = menus[0]->menu()->actions();
    const QList<QAction *> nav = menus[1]->menu()->actions();
    const QList<QAction *> aide = menus[2]->menu()->actions();
    // The counts are checked first, so a missing or extra item fails here with sizes rather than
    // as a long list mismatch.
    QCOMPARE(fichier.size(), 1);
    QCOMPARE(nav.size(), 5);
    QCOMPARE(aide.size(), 1);
    // The actions are joined in menu order to line up with Bar::items.
    const QList<QAction *> all = QList<QAction *>() << fichier << nav << aide;
    QStringList gotNames, wantNames, wantCaptions;
    for (QAction *a : all)
        gotNames << a->objectName();
    for (const Item &item : bar.items) {
        wantNames << item.name;
        wantCaptions << item.caption;
    }
    QCOMPARE(gotNames, wantNames);
    QCOMPARE(captions(all), wantCaptions);
}

void TestMenuBar::items_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("target");
    // Quit items are left out because they end the program; quitEndsWithEveryWindowOpen covers
    // them.
    for (const Bar &bar : expectedBars())
        for (const Item &item : bar.items)
            if (item.target != "quit")
                QTest::addRow("%s %s", qPrintable(bar.page), qPrintable(item.name))
                    << bar.page << item.name << item.target;
}

// A navigation item switches pages and leaves the sheets and the about box open; the
// about item opens the box beside the page; the current-page item does nothing at all.
void TestMenuBar::items()
{
    QFETCH(QString, page);
    QFETCH(QString, item);
    QFETCH(QString, target);

    Program prog;
    QPointer<Page> p = prog.show(page);
    // The pok25 sheet is opened to show that it survives every kind of item.
    prog.show("pok25");
    chooseMenuItem(p, item);
    Program::settle();

    if (target.isEmpty()) {
        // p still pointing at the page shows that the page was not destroyed.
        QVERIFY(p);
        QCOMPARE(prog.loadedKinds(), (QStringList{page, "pok25"}));
    } else if (target == "about") {
        QCOMPARE(prog.loadedKinds(), (QStringList{page, "frmcopi", "pok25"}));
    } else {
        // A null QPointer shows that the old page object is gone, not merely hidden.
        QVERIFY(!p);
        QCOMPARE(prog.loadedKinds(), (QStringList{target, "pok25"}));
    }
    QCOMPARE(prog.platform.ends, 0);
}

void TestMenuBar::quitEndsWithEveryWindowOpen()
{
    for (const Bar &bar : expectedBars()) {
        // A fresh Program is made for each page, because quitting ends it.
        Program prog;
        Page *p = prog.show(bar.page);
        prog.show("pok1");
        prog.show("pok151");
        prog.show("frmcopi");
        // Entry 0 is chosen by that page's own object name, so "quitter" is used on frmpokbr2.
        chooseMenuItem(p, bar.items[0].name);
        // Nothing stays loaded and exactly one end is recorded, even with two sheets and the about
        // box open.
        QVERIFY2(prog.loadedKinds().isEmpty(), qPrintable(bar.page));
        QCOMPARE(prog.platform.ends, 1);
        Program::settle();
        // After settling, no Page window, whether section page, sheet or about box, may still be
        // visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!(qobject_cast<Page *>(w) && w->isVisible()), qPrintable(bar.page));
    }
}

void TestMenuBar::aboutItemGivesOneBoxThatOutlivesTheSwitch()
{
    Program prog;
    Page *index = prog.show("frmIndex");
    chooseMenuItem(index, "cop");
    Page *about = prog.page("frmcopi");
    QVERIFY(about);
    // A second choice of "cop" must reuse the open box, not add another one.
    chooseMenuItem(index, "cop");
    chooseMenuItem(index, "Index");
    chooseMenuItem(prog.page("frmMenu"), "cop");
    // The same box instance stays open across the switch to frmMenu and a further "cop" choice
    // there.
    QCOMPARE(prog.page("frmcopi"), about);
    QCOMPARE(prog.loadedKinds(), (QStringList{"frmMenu", "frmcopi"}));
}

void TestMenuBar::currentPageItemLeavesAHyperlinkBlue()
{
    Program prog;
    Page *links = prog.show("frmlien");
    // Hovering turns label4 blue. Choosing the page's own Liens item, whose target is cleared in
    // expectedBars, must keep both the page instance and that colour.
    moveOver(controlOf(links, "label4"));
    chooseMenuItem(links, "Liens");
    Program::settle();
    QCOMPARE(prog.page("frmlien"), links);
    QCOMPARE(textColourFault(controlOf(links, "label4"), QColor(0, 0, 255)), QString());
}

// Alt and the menu's letter open it; the item's letter chooses it.
void TestMenuBar::accessKeys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<int>("ends");
    // Each item key is the letter after "&" in that page's caption, for example P for "&Pokedex"
    // and L for "&Liens".
    QTest::newRow("start-up page, Menu, Pokedex") << "frmIndex" << int(Qt::Key_M) << int(Qt::Key_P)
                                                  << QStringList{"frmPokedex"} << 0;
    QTest::newRow("second list page, Menu, Liens") << "frmpokbr2" << int(Qt::Key_M) << int(Qt::Key_L)
                                                   << QStringList{"frmlien"} << 0;
    QTest::newRow("evolutions page, ?, about by p") << "frmevo" << int(Qt::Key_Question) << int(Qt::Key_P)
                                                    << QStringList{"frmevo", "frmcopi"} << 0;
    QTest::newRow("links page, ?, about by r") << "frmlien" << int(Qt::Key_Question) << int(Qt::Key_R)
                                               << QStringList{"frmlien", "frmcopi"} << 0;
    QTest::newRow("gold page, Menu, Astuce") << "frmgold" << int(Qt::Key_M) << int(Qt::Key_A)
                                             << QStringList{"frmcode"} << 0;
    QTest::newRow("tips page, Fichier, Quitter") << "frmcode" << int(Qt::Key_F) << int(Qt::Key_Q)
                                                 << QStringList{} << 1;
}

void TestMenuBar::accessKeys()
{
    QFETCH(QString, page);
    QFETCH(int, menuKey);
    QFETCH(int, itemKey);
    QFETCH(QStringList, loaded);
    QFETCH(int, ends);

    Program prog;
    Page *p = prog.show(page);
    // The page must be active so that the Alt combination reaches its menu bar.
    QVERIFY(activate(p));
    QTest::keyClick(p, Qt::Key(menuKey), Qt::AltModifier);
    // QTRY polls, so a menu popup that opens after the key event is still found.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    // The item letter is sent to the open popup, not to the page.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
    // The check polls again, because the page switch or quit may complete after the key event.
    QTRY_COMPARE(prog.loadedKinds(), loaded);
    QCOMPARE(prog.platform.ends, ends);
}

QTEST_MAIN(TestMenuBar)
#include "test_menubar.moc"
