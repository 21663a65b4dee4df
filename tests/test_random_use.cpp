// Random use: thousands of seeded random user actions over whatever pages are open, with
// the browser, the printer and the end of the program recorded instead of carried out.
// After every action the rules of the page frame must hold. The seed is fixed, so that
// every run of the suite takes the same road and gives the same answer; it is printed, and
// MARVOLIN_SEED=<seed> picks another (MARVOLIN_ACTIONS=<count> changes the length): for
// long runs by hand with new seeds, and to replay a failing one.
#include "frame/controls.h"
#include "tests/support/harness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

// The letters that "&" marks in the captions of the page's buttons and menus.
QList<QChar> accessKeys(Page *page)
{
    static const QRegularExpression marked(QStringLiteral("&([^&])"));
    QStringList captions;
    for (const ControlDef &def : page->layout().controls)
        if (def.kind == Kind::Button)
            captions << def.caption;
    for (const MenuDef &menu : page->layout().menuBar)
        captions << menu.caption;
    QList<QChar> keys;
    for (const QString &caption : std::as_const(captions)) {
        const auto match = marked.match(caption);
        if (match.hasMatch())
            keys << match.captured(1).at(0).toUpper();
    }
    return keys;
}

QList<Page *> visiblePageWindows()
{
    QList<Page *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *page = qobject_cast<Page *>(w); page && page->isVisible())
            windows << page;
    return windows;
}

// One run of the program, from the start-up page to its end, as the checker sees it.
struct Run {
    std::unique_ptr<Program> program;
    bool quitChosen = false;
    bool indexGone = false;
    int opened = 0, printed = 0;
    QSet<Page *> watched; // pages whose quit item is watched

    void start()
    {
        program.reset(); // ends and settles the previous run, if any
        program = std::make_unique<Program>();
        quitChosen = indexGone = false;
        opened = printed = 0;
        watched.clear();
        program->show(QStringLiteral("frmIndex"));
        watchQuitItems();
    }

    // "Quitter" may be chosen by a click, a trigger or the keyboard: note it however it comes.
    void watchQuitItems()
    {
        for (Page *page : program->pages->loaded()) {
            if (watched.contains(page))
                continue;
            watched.insert(page);
            if (QAction *quit = page->menuItem(QStringLiteral("quitter")))
                QObject::connect(quit, &QAction::triggered, page, [this] { quitChosen = true; });
        }
    }

    // Empty when every rule holds; otherwise what broke.
    QString check(int endsBefore)
    {
        Pages &pages = *program->pages;
        RecordingPlatform &platform = program->platform;
        const QList<Page *> loaded = pages.loaded();
        QStringList kinds;
        int sections = 0;
        for (Page *page : loaded) {
            kinds << page->kind();
            sections += pages.group(page->kind()) == PageGroup::Section;
            if (!page->isVisible())
                return page->kind() + " is loaded but not visible";
        }
        if (sections > 1)
            return "more than one section page loaded: " + kinds.join(' ');

        QSet<QString> windowKinds;
        for (Page *window : visiblePageWindows()) {
            if (windowKinds.contains(window->kind()))
                return "two visible windows of " + window->kind();
            windowKinds.insert(window->kind());
            if (pages.instance(window->kind()) != window)
                return "visible window of " + window->kind() + " is not its loaded instance";
        }

        if (loaded.contains(pages.instance(QStringLiteral("frmIndex")))) {
            if (indexGone)
                return QStringLiteral("the start-up page came back after it was unloaded");
        } else {
            indexGone = true;
        }

        for (; opened < platform.opened.size(); ++opened) {
            auto *owner = qobject_cast<Page *>(platform.opened[opened].owner.data());
            if (!owner || !loaded.contains(owner))
                return "web address " + platform.opened[opened].address + " opened without its page as owner";
        }
        for (; printed < platform.printed.size(); ++printed) {
            auto *owner = qobject_cast<Page *>(platform.printed[printed].data());
            if (!owner || pages.group(owner->kind()) != PageGroup::Sheet)
                return QStringLiteral("a print asked for something other than a monster sheet");
        }

        const int ends = platform.ends - endsBefore;
        const bool shouldEnd = quitChosen || loaded.isEmpty();
        if (ends > 1)
            return QStringLiteral("the program ended %1 times in one action").arg(ends);
        if (shouldEnd && ends == 0)
            return quitChosen ? QStringLiteral("Quitter was chosen but the program goes on")
                              : QStringLiteral("no page is loaded but the program goes on");
        if (!shouldEnd && ends == 1)
            return "the program ended with pages loaded and no quit: " + kinds.join(' ');
        if (ends == 1 && (!loaded.isEmpty() || !windowKinds.isEmpty()))
            return "pages outlived the end of the program: " + kinds.join(' ');
        return {};
    }
};

// Picks one user action on one of the open pages and performs it; returns what it did.
class User {
public:
    explicit User(quint32 seed) : m_random(seed) {}

    QString act(Run &run)
    {
        const QList<Page *> loaded = run.program->pages->loaded();
        Page *page = loaded.at(pick(loaded.size()));
        const QString where = page->kind() + ": ";
        const int roll = pick(100);
        if (roll < 45)
            return where + clickControl(page);
        if (roll < 55)
            return where + moveOverLabel(page);
        if (roll < 65)
            return where + triggerMenuItem(page);
        if (roll < 74)
            return where + accessKey(page);
        if (roll < 96)
            return where + key(page);
        page->close();
        return where + "close box";
    }

private:
    int pick(int n) { return int(m_random.bounded(quint32(n))); }

    QList<QWidget *> visibleControls(Page *page, bool labelsOnly)
    {
        QList<QWidget *> controls;
        for (const ControlDef &def : page->layout().controls) {
            if (labelsOnly && def.kind != Kind::Label)
                continue;
            QWidget *w = page->control(def.name);
            if (w && w->isVisible())
                controls << w;
        }
        return controls;
    }

    QString clickControl(Page *page)
    {
        const QList<QWidget *> controls = visibleControls(page, false);
        if (controls.isEmpty())
            return QStringLiteral("nothing to click");
        QWidget *w = controls.at(pick(controls.size()));
        click(w);
        return "click " + w->objectName();
    }

    QString moveOverLabel(Page *page)
    {
        const QList<QWidget *> labels = visibleControls(page, true);
        if (labels.isEmpty())
            return QStringLiteral("no label");
        QWidget *w = labels.at(pick(labels.size()));
        moveOver(w);
        return "move over " + w->objectName();
    }

    QString triggerMenuItem(Page *page)
    {
        QList<QAction *> items;
        for (const MenuDef &menu : page->layout().menuBar)
            for (const MenuItemDef &item : menu.items)
                items << page->menuItem(item.name);
        if (items.isEmpty())
            return QStringLiteral("no menu bar");
        QAction *item = items.at(pick(items.size()));
        item->trigger();
        return "menu item " + item->objectName();
    }

    // Alt with a marked letter: opens a menu, in which a marked item's letter or Escape is
    // then pressed, or presses a button, which is clicked at once and left up.
    QString accessKey(Page *page)
    {
        const QList<QChar> keys = accessKeys(page);
        if (keys.isEmpty())
            return QStringLiteral("no access key");
        const QChar letter = keys.at(pick(keys.size()));
        activate(page);
        QTest::keyClick(page, Qt::Key(letter.unicode()), Qt::AltModifier);
        QString done = QStringLiteral("Alt+") + letter;

        QPointer<QAbstractButton> pressed;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            if (b->isDown())
                pressed = b;
        if (pressed) {
            if (!QTest::qWaitFor([&] { return !pressed || !pressed->isDown(); }, 500))
                done += QStringLiteral(" (the button stayed down)");
            return done;
        }
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 100))
            return done;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QList<QChar> itemKeys;
        for (QAction *a : menu ? menu->actions() : QList<QAction *>{})
            if (const int amp = a->text().indexOf('&'); amp >= 0 && amp + 1 < a->text().size())
                itemKeys << a->text().at(amp + 1).toUpper();
        if (!itemKeys.isEmpty() && pick(3) > 0) {
            const QChar itemKey = itemKeys.at(pick(itemKeys.size()));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey.unicode()));
            done += QStringLiteral(", ") + itemKey;
        } else {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            done += QStringLiteral(", Escape");
        }
        return done;
    }

    QString key(Page *page)
    {
        static const struct { Qt::Key key; const char *name; } keys[] = {
            {Qt::Key_Tab, "Tab"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Return, "Enter"}, {Qt::Key_Space, "Space"},
        };
        const auto &k = keys[pick(std::size(keys))];
        activate(page);
        QWidget *target = page->focusWidget() ? page->focusWidget() : page;
        QTest::keyClick(target, k.key);
        return QString::fromLatin1(k.name) + " on " + target->objectName();
    }

    QRandomGenerator m_random;
};

QtMessageHandler testlibHandler = nullptr;

// The offscreen platform warns on every raise() and size hint; thousands of those lines
// would hide what matters.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testlibHandler(type, context, message);
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testlibHandler = qInstallMessageHandler(dropPlatformChatter); }
    void framesRulesHoldUnderRandomUse();
};

void TestRandomUse::framesRulesHoldUnderRandomUse()
{
    bool ok = false;
    const quint32 givenSeed = qEnvironmentVariable("MARVOLIN_SEED").toUInt(&ok);
    const quint32 seed = ok ? givenSeed : 20011998u;
    const int givenActions = qEnvironmentVariableIntValue("MARVOLIN_ACTIONS", &ok);
    const int actions = ok && givenActions > 0 ? givenActions : 3000;
    qInfo("random use: seed %u, %d actions (replay: MARVOLIN_SEED=%u MARVOLIN_ACTIONS=%d)", seed,
          actions, seed, actions);

    User user(seed);
    Run run;
    run.start();
    QStringList recent;
    QSet<QString> seenKinds;
    int runs = 1;
    for (int n = 1; n <= actions; ++n) {
        const int endsBefore = run.program->platform.ends;
        recent << QString::number(n) + " " + user.act(run);
        if (recent.size() > 12)
            recent.removeFirst();
        Program::settle();
        run.watchQuitItems();
        for (Page *page : run.program->pages->loaded())
            seenKinds.insert(page->kind());
        const QString broken = run.check(endsBefore);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions:\n  %4")
                                 .arg(seed).arg(n).arg(broken, recent.join("\n  "))));
        if (run.program->platform.ends > endsBefore && n < actions) {
            run.start();
            ++runs;
        }
    }

    // A walk that never got past the start-up page would prove nothing.
    int sheets = 0;
    const Program registry;
    for (const QString &kind : std::as_const(seenKinds))
        sheets += registry.pages->group(kind) == PageGroup::Sheet;
    qInfo("%d runs, %lld page kinds seen, %d of them monster sheets", runs, qint64(seenKinds.size()),
          sheets);
    QVERIFY2(seenKinds.contains("frmpokbr") && seenKinds.contains("frmlien") && seenKinds.contains("frmcopi"),
             qPrintable(QStringList(seenKinds.values()).join(' ')));
    QVERIFY(sheets > 0);
}

QTEST_MAIN(TestRandomUse)
#include "test_random_use.moc"
