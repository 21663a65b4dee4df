// The page slots and operations (show, unload, switch, quit, end), the window rules and
// the generic layout builder, on small fixture pages and on the start-up page.
#include "frame/controls.h"
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"
#include "frame/look.h"
#include "frame/placement.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QScreen>
#include <QTest>

#include <cerrno>
#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lm;
using namespace lm::test;

namespace {

// A fixture page whose handlers are given by name, to exercise the binder.
class FixturePage : public Page {
public:
    // Each handler name is passed to bind() together with a lambda that appends that name to
    // fired. A name that the binder rejects therefore stops the program while the page is being
    // built, before the constructor returns.
    FixturePage(Pages &pages, PageLayout layout, const QStringList &handlers = {})
        : Page(pages, std::move(layout))
    {
        for (const QString &h : handlers)
            bind(h, [this, h] { fired << h; });
    }
    // Holds one entry for each event that reached a bound handler, in the order the events came.
    // The tests compare the whole list, so a handler that fires twice shows up twice.
    QStringList fired;
};

// A mistake in the program, made on a fresh set of page slots.
using Mistake = std::function<void(Pages &)>;

// How a child process ended: stopped by abort() or not, and its fatal message, if any.
struct Ending {
    // This is true only when the child was ended by SIGABRT. A clean _exit, or a SIGKILL after a
    // hang, leaves it false.
    bool aborted = false;
    // Holds each fatal message followed by a newline, with "(hung)" appended when the child had to
    // be killed.
    QString output;
};

// The message handler is a lambda without captures, so it can reach the pipe's write end only
// through a global. The child sets it; in the parent it stays -1.
int messageFd = -1;

// Runs the mistake in a forked child of this test. The child's fatal messages go to a pipe
// (not to the test log), its other messages nowhere, and a fatal message ends it as Qt
// ends any program: abort(), here with the default action, not the test's crash report.
Ending runInChild(const Mistake &mistake)
{
    int pipeFds[2];
    // Messages travel through this pipe from the child's message handler to the parent. Both ends
    // are inherited across fork().
    if (pipe(pipeFds) != 0)
        qFatal("no pipe for the child");
    // Flushing every stdio stream before fork() keeps pending output from being copied into the
    // child's buffers.
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        qFatal("cannot fork");
    // Only the child runs this branch. It leaves through abort() from a fatal message, or through
    // _exit(0).
    if (child == 0) {
        // The child only writes, so it drops the read end at once.
        close(pipeFds[0]);
        messageFd = pipeFds[1];
        // Restoring the default action makes abort() end the child by the signal itself, which is
        // what WIFSIGNALED and WTERMSIG check in the parent.
        signal(SIGABRT, SIG_DFL);
        // Every message type except QtFatalMsg is dropped. After the handler returns for a fatal
        // message, Qt aborts, so each message is written before the child dies.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtFatalMsg)
                return;
            const QByteArray line = message.toUtf8() + '\n';
            // write() is called straight on the descriptor with no buffering, so the text reaches
            // the pipe even though abort() follows at once.
            [[maybe_unused]] const ssize_t written = write(messageFd, line.constData(), size_t(line.size()));
        });
        // The child gets a fresh platform and fresh page slots, so the mistake sees none of the
        // parent test's pages.
        RecordingPlatform platform;
        Pages pages(platform);
        mistake(pages);
        // _exit skips destructors and atexit handlers, so the child's copy of the application is
        // never torn down. Ending here with status 0 means no abort, and aborted reads false.
        _exit(0);
    }
    // The parent must close its own write end. Otherwise read() would never return 0, because a
    // writer would still be open after the child ends.
    close(pipeFds[1]);
    // A child that neither ends nor writes within the deadline is ended, and told as hung.
    QByteArray output;
    // The 30-second deadline covers the whole wait, not each read separately.
    const QDeadlineTimer deadline(30000);
    for (;;) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, int(deadline.remainingTime()));
        // A signal that interrupts poll() is no timeout, so the wait is simply restarted with the
        // time that remains.
        if (ready < 0 && errno == EINTR)
            continue;
        // A result of 0 means the deadline passed with nothing to read. Any other poll() failure
        // is handled the same way: the child is killed and reported as hung.
        if (ready <= 0) {
            kill(child, SIGKILL);
            output += "(hung)";
            break;
        }
        char buffer[512];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        // A result of 0 is end of file: the child has exited or aborted and its write end has
        // closed. A read error also stops the loop.
        if (got <= 0)
            break;
        output.append(buffer, got);
    }
    close(pipeFds[0]);
    int status = 0;
    // Reaping the child collects its exit status and leaves no zombie. The wait is retried when a
    // signal interrupts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed for hanging ends by SIGKILL, so aborted is false and the test's failure
    // message carries "(hung)".
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT, QString::fromUtf8(output)};
}

// Geometry is given in twips. The builder test reads them at 15 to a pixel: the client area of
// 3000 x 1500 becomes 200 x 100, and Frame1 at {120, 120, 1500, 900} becomes {8, 8, 100, 60}.
// Label1 overlaps Frame1 and comes before it in the list. The tab order leaves out Frame1 and
// Label2.
PageLayout fixtureLayout(const QString &kind, StartRule rule = StartRule::CentreScreen)
{
    return {
        .kind = kind,
        .caption = "Fixture " + kind,
        .clientWidth = 3000, .clientHeight = 1500,
        .start = rule,
        .controls = {
            {.name = "Frame1", .kind = Kind::Frame, .caption = "Cadre", .geo = {120, 120, 1500, 900}},
            {.name = "Label1", .kind = Kind::Label, .caption = "un texte assez long pour passer à la ligne",
             .geo = {60, 60, 1200, 600}},
            {.name = "Label2", .kind = Kind::Label, .caption = "dedans", .geo = {120, 240, 900, 255},
             .container = "Frame1"},
            {.name = "Picture1", .kind = Kind::PictureBox, .geo = {1800, 120, 600, 600},
             .picture = ":/welcome.gif"},
            {.name = "Command1", .kind = Kind::Button, .caption = "Fermer", .geo = {1800, 900, 900, 375}},
        },
        .tabOrder = {"Command1", "Label1", "Picture1"},
    };
}

// The fixture page as a registered kind.
void registerFixture(Pages &pages, const PageLayout &layout)
{
    // The factory captures the layout by value, so each page it builds uses its own copy of that
    // layout.
    pages.registerKind(PageGroup::Section, layout, [layout](Pages &p) { return new FixturePage(p, layout); });
}

} // namespace

// Registering Mistake as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Mistake)

class TestPages : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheStartUpPageAloneCentred();
    // QtTest runs each _data slot first and then runs the matching test once for every row.
    void windowsStayOnTheScreen_data();
    void windowsStayOnTheScreen();
    void operations_data();
    void operations();
    void showingAnOpenPageKeepsItsInstance();
    void pageComesBackInItsDesignedState();
    void pageKindsAndGroups();
    void handlersBindByNameIgnoringCase_data();
    void handlersBindByNameIgnoringCase();
    void mistakesInTheProgramStopIt_data();
    void mistakesInTheProgramStopIt();
    void builderPlacesControlsInTwipsAndLabelsBeneath();
    void tabOrderAndFirstFocus();
    void windowSettings_data();
    void windowSettings();
    void pictureBoxDrawsAtOwnSizeClipped();
    void coloursInTheDesignersNotation();
};

// Where a window goes, given where its frame should stand: a frame larger than the screen
// is pulled back so that its caption bar and menu bar stay on it.
void TestPages::windowsStayOnTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("client");
    auto row = [](const char *name, QRect wanted, QPoint client) { QTest::newRow(name) << wanted << client; };
    // The margins are 1 left and 20 top, so a frame at (297, 328) puts the client area at (298,
    // 348).
    row("inside the screen", {297, 328, 686, 367}, {298, 348});
    // The frame is 1370 wide on a 1280 screen. Its left edge is pulled from -42 to 0, which puts
    // the client at x 1; y becomes 150 + 20 = 170.
    row("wider than the screen", {-42, 150, 1370, 700}, {1, 170});
    // The top edge is pulled from -80 to 0, which puts the client at y 20. The x offset is
    // unchanged at 100 + 1.
    row("taller than the screen", {100, -80, 600, 1200}, {101, 20});
    row("past the top-left corner", {-5, -5, 300, 200}, {1, 20});
    // Only the top and left edges are pulled back, so a frame that overflows to the bottom right
    // keeps its place.
    row("beyond the bottom right stays", {1200, 1000, 300, 200}, {1201, 1020});
}

void TestPages::windowsStayOnTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, client);
    // The margins are the frame's border and caption bar (1 left, 20 top, 1 right, 5 bottom), on a
    // 1280 x 1024 screen.
    QCOMPARE(clientPosition(frame, QMargins(1, 20, 1, 5), QRect(0, 0, 1280, 1024)), client);
}

void TestPages::startsWithTheStartUpPageAloneCentred()
{
    Program prog;
    Page *index = prog.show("frmIndex");
    QVERIFY(index);
    QCOMPARE(prog.loadedKinds(), QStringList{"frmIndex"});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A tolerance of 2 pixels allows for rounding when an odd difference in width or height is
    // halved.
    QVERIFY2(qAbs(index->frameGeometry().center().x() - screen.center().x()) <= 2, "not centred across");
    QVERIFY2(qAbs(index->frameGeometry().center().y() - screen.center().y()) <= 2, "not centred down");
}

// Each row is a sequence of steps on the frame's pages; after it, the loaded kinds and the
// number of times the program was ended.
//   show:K  switch:A>B  unload:K  close:K (close box)  quit:K
void TestPages::operations_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<int>("ends");

    QTest::newRow("a page switch shows the target and unloads the caller")
        << QStringList{"show:frmIndex", "switch:frmIndex>frmMenu"} << QStringList{"frmMenu"} << 0;
    // Each switch unloads the only page, yet ends stays 0. The target is shown before the caller
    // goes, so the program never runs out of pages.
    QTest::newRow("a page switch from the only page never ends the program")
        << QStringList{"show:frmMenu", "switch:frmMenu>frmIndex", "switch:frmIndex>frmMenu"}
        << QStringList{"frmMenu"} << 0;
    QTest::newRow("unloading the last page ends the program")
        << QStringList{"show:frmIndex", "unload:frmIndex"} << QStringList{} << 1;
    QTest::newRow("the close box unloads like unload page")
        << QStringList{"show:frmIndex", "close:frmIndex"} << QStringList{} << 1;
    QTest::newRow("a page left open keeps the program running")
        << QStringList{"show:frmIndex", "show:frmcopi", "close:frmIndex"} << QStringList{"frmcopi"} << 0;
    QTest::newRow("closing the about box leaves the page beneath")
        << QStringList{"show:frmMenu", "show:frmcopi", "close:frmcopi"} << QStringList{"frmMenu"} << 0;
    QTest::newRow("the about box survives a page switch")
        << QStringList{"show:frmIndex", "show:frmcopi", "switch:frmIndex>frmMenu"}
        << QStringList{"frmMenu", "frmcopi"} << 0;
    QTest::newRow("quit ends the program at once with every window")
        << QStringList{"show:frmIndex", "show:frmcopi", "quit:frmIndex"} << QStringList{} << 1;
    // Closing frmIndex leaves frmcopi open. Only the second close empties the slots, and ends
    // counts that one time.
    QTest::newRow("the last of several pages closed ends it once")
        << QStringList{"show:frmIndex", "show:frmcopi", "close:frmIndex", "close:frmcopi"}
        << QStringList{} << 1;
}

void TestPages::operations()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, loaded);
    QFETCH(int, ends);

    Program prog;
    QList<QPointer<Page>> seen;
    for (const QString &step : steps) {
        // For "switch:frmIndex>frmMenu", op is "switch" and arg is "frmIndex>frmMenu". The switch
        // branch then splits arg at '>' into the caller and the target kind.
        const QString op = step.section(':', 0, 0);
        const QString arg = step.section(':', 1);
        if (op == "show") {
            QVERIFY(prog.show(arg));
        } else if (op == "switch") {
            Page *from = prog.page(arg.section('>', 0, 0));
            QVERIFY(from);
            prog.pages->switchTo(from, arg.section('>', 1));
        } else if (op == "unload") {
            prog.pages->unload(prog.page(arg));
        } else if (op == "close") {
            QVERIFY(prog.page(arg)->close());
        } else if (op == "quit") {
            prog.pages->quit(prog.page(arg));
        }
        // Every page that was loaded after any step is collected. The QPointer entries turn null
        // once a page is destroyed, which the checks after settle() depend on.
        for (Page *p : prog.pages->loaded())
            if (!seen.contains(p))
                seen << p;
    }
    QCOMPARE(prog.loadedKinds(), loaded);
    QCOMPARE(prog.platform.ends, ends);

    // Unloaded pages are really destroyed, and no window of them is left on the screen.
    Program::settle();
    // After settle(), the only pages still alive should be those that are loaded. A page that was
    // unloaded but survives makes alive larger than loaded.size().
    int alive = 0;
    for (const QPointer<Page> &p : seen)
        alive += p ? 1 : 0;
    QCOMPARE(alive, loaded.size());
    int visible = 0;
    // This counts visible top-level Page windows. A page hidden but not destroyed would pass the
    // alive check but not this one.
    for (QWidget *w : QApplication::topLevelWidgets())
        visible += (qobject_cast<Page *>(w) && w->isVisible()) ? 1 : 0;
    QCOMPARE(visible, loaded.size());
}

void TestPages::showingAnOpenPageKeepsItsInstance()
{
    Program prog;
    prog.show("frmMenu");
    Page *about = prog.show("frmcopi");
    about->move(about->pos() + QPoint(40, 30));
    const QPoint movedTo = about->pos();
    // Showing a kind that is already loaded returns the same object. Its moved position is kept,
    // and no second frmcopi appears.
    QCOMPARE(prog.show("frmcopi"), about);
    QCOMPARE(about->pos(), movedTo);
    QCOMPARE(prog.loadedKinds(), (QStringList{"frmMenu", "frmcopi"}));
}

void TestPages::pageComesBackInItsDesignedState()
{
    Program prog;
    Page *menu = prog.show("frmMenu");
    // The harness helper returns an empty string when the text colour matches, and a description
    // of the mismatch otherwise.
    QCOMPARE(textColourFault(controlOf(menu, "Label2"), defaultText()), QString());
    moveOver(controlOf(menu, "Label2"));
    // Hovering Label2 turns its text blue, so the page now differs from its designed state.
    QCOMPARE(textColourFault(controlOf(menu, "Label2"), QColor(0, 0, 255)), QString());
    const QPoint designedPlace = menu->pos();
    menu->move(designedPlace + QPoint(50, 50));

    // frmIndex is shown before frmMenu is unloaded. Unloading the last page would end the program.
    prog.show("frmIndex");
    prog.pages->unload(menu);
    Program::settle();
    // This is a new instance built from the layout, so the hover colour and the window move are
    // both gone.
    Page *again = prog.show("frmMenu");
    QCOMPARE(textColourFault(controlOf(again, "Label2"), defaultText()), QString());
    QCOMPARE(again->pos(), designedPlace);
}

void TestPages::pageKindsAndGroups()
{
    Program prog;
    const QStringList kinds = prog.pages->kinds();
    QCOMPARE(kinds.size(), 80);
    // Building a set from the list checks that the 80 kinds are distinct.
    QCOMPARE(QSet<QString>(kinds.begin(), kinds.end()).size(), 80);
    // counts is indexed by the int value of PageGroup. Dereferencing group(k) relies on every
    // listed kind having a group.
    int counts[4] = {};
    for (const QString &k : kinds)
        ++counts[int(*prog.pages->group(k))];
    // 10 + 1 + 64 + 5 = 80, so every kind falls into one of these four groups.
    QCOMPARE(counts[int(PageGroup::Section)], 10);
    QCOMPARE(counts[int(PageGroup::About)], 1);
    QCOMPARE(counts[int(PageGroup::Sheet)], 64);
    QCOMPARE(counts[int(PageGroup::Comic)], 5);
    // Kind names are compared with case: Pok28 exists, while pok28 does not.
    QVERIFY(kinds.contains("Pok28") && kinds.contains("Pok35") && !kinds.contains("pok28"));
    QVERIFY(kinds.contains("pok150") && kinds.contains("pok151") && !kinds.contains("pok63"));
    QCOMPARE(prog.pages->group("frmBd"), PageGroup::Section);
    QCOMPARE(prog.pages->group("pok64"), std::nullopt);
    // Listed group by group, whatever order the modules registered them in.
    QCOMPARE(kinds.first(), QString("frmIndex"));
    // Positions 0 to 9 hold the ten sections, ending with frmBd. Position 10 holds the about box,
    // and position 11 holds the first sheet.
    QCOMPARE(kinds.mid(9, 3), (QStringList{"frmBd", "frmcopi", "pok1"}));
    QCOMPARE(kinds.last(), QString("frmbd1p5"));
}

void TestPages::handlersBindByNameIgnoringCase_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("move");
    QTest::newRow("exact") << "Command1_Click" << "Command1" << false;
    QTest::newRow("lower-case control") << "command1_Click" << "Command1" << false;
    QTest::newRow("odd-case event") << "label1_Mousemove" << "Label1" << true;
    QTest::newRow("label click") << "LABEL1_click" << "Label1" << false;
    QTest::newRow("picture box in frame") << "picture1_Click" << "Picture1" << false;
    QTest::newRow("label inside a frame") << "Label2_MouseMove" << "Label2" << true;
}

void TestPages::handlersBindByNameIgnoringCase()
{
    QFETCH(QString, handler);
    QFETCH(QString, control);
    QFETCH(bool, move);
    RecordingPlatform platform;
    Pages pages(platform);
    // The page binds only the row's handler. The name's case differs from the control's name in
    // most rows, and the binder still has to find the control.
    auto *page = new FixturePage(pages, fixtureLayout("frmIndex"), {handler});
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QWidget *w = page->control(control);
    QVERIFY(w);
    // A MouseMove handler is reached by hovering over the control, and a Click handler by clicking
    // it.
    if (move)
        moveOver(w);
    else
        click(w);
    // The handler fires exactly once, and no other event is recorded.
    QCOMPARE(page->fired, QStringList{handler});
    delete page;
}

// A mistake in the program's layouts, page kinds or handler names stops it with a message
// that names the mistake: a layout's when its kind is registered, before any page is built;
// a handler's when its page is built, the first time the page is shown.
void TestPages::mistakesInTheProgramStopIt_data()
{
    QTest::addColumn<Mistake>("mistake");
    QTest::addColumn<QString>("message");
    // The changed layout goes through registerKind, so the mistake surfaces during registration.
    // Index 2 of the fixture's controls is Label2.
    auto registering = [](const std::function<void(PageLayout &)> &change) -> Mistake {
        return [change](Pages &pages) {
            PageLayout layout = fixtureLayout("frmIndex");
            change(layout);
            registerFixture(pages, layout);
        };
    };
    auto binding = [](const QString &handler) -> Mistake {
        // This builds a temporary page that is destroyed at once. The handler is checked inside
        // the constructor, which is where the child stops.
        return [handler](Pages &pages) { FixturePage(pages, fixtureLayout("frmIndex"), {handler}); };
    };
    auto row = [](const char *name, const Mistake &mistake, const QString &message) {
        QTest::newRow(name) << mistake << message;
    };

    // Found when the kind is registered.
    row("a control in a frame that does not exist",
        registering([](PageLayout &l) { l.controls[2].container = "Frame9"; }),
        "page kind frmIndex: Label2 is in Frame9, which is no frame of the client area");
    row("a control in a control that is no frame",
        registering([](PageLayout &l) { l.controls[2].container = "Label1"; }),
        "page kind frmIndex: Label2 is in Label1, which is no frame of the client area");
    row("a tab order naming no control",
        registering([](PageLayout &l) { l.tabOrder << "Command9"; }),
        "page kind frmIndex: tab order names no control Command9");
    row("a kind without a name", registering([](PageLayout &l) { l.kind.clear(); }),
        "register page kind: a layout without a kind name");
    row("a kind registered twice",
        [](Pages &pages) {
            registerFixture(pages, fixtureLayout("frmIndex"));
            // The second registration of the same kind name stops the program.
            registerFixture(pages, fixtureLayout("frmIndex"));
        },
        "register page kind: frmIndex is registered twice");
    // A page built from a layout that was never registered is checked all the same.
    row("a page built from a layout with a mistake",
        [](Pages &pages) {
            PageLayout layout = fixtureLayout("frmIndex");
            layout.tabOrder << "Command9";
            // The layout never reaches registerKind, so this error comes from the page's
            // constructor.
            FixturePage(pages, layout);
        },
        "page kind frmIndex: tab order names no control Command9");

    // Found when the page is built.
    row("a handler of no control", binding("Command9_Click"),
        "page kind frmIndex: handler Command9_Click: no such control");
    row("a handler of no event", binding("Command1_DblClick"),
        "page kind frmIndex: handler Command1_DblClick: unknown event");
    row("buttons have no MouseMove", binding("Command1_MouseMove"),
        "page kind frmIndex: handler Command1_MouseMove: only labels have MouseMove");
    row("frames have no Click", binding("Frame1_Click"),
        "page kind frmIndex: handler Frame1_Click: this control has no Click event");
    row("not a handler name", binding("Command1"),
        "page kind frmIndex: handler Command1: not of the form Control_Event");

    // Found when a handler asks for it.
    row("showing a kind that is not registered",
        [](Pages &pages) {
            registerFixture(pages, fixtureLayout("frmIndex"));
            // show() returns the frmIndex page, which becomes the caller. The target frmMenu was
            // never registered in this child.
            pages.switchTo(pages.show("frmIndex"), "frmMenu");
        },
        "show page: no page kind frmMenu is registered");
}

void TestPages::mistakesInTheProgramStopIt()
{
    QFETCH(Mistake, mistake);
    QFETCH(QString, message);
    // Each mistake runs in its own forked child, because a fatal message ends the whole process.
    const Ending ending = runInChild(mistake);
    QVERIFY2(ending.aborted, qPrintable("the program did not stop; its message: " + ending.output));
    // trimmed() drops the newline the child's handler appends, which leaves exactly one message to
    // compare.
    QCOMPARE(ending.output.trimmed(), message);
}

void TestPages::builderPlacesControlsInTwipsAndLabelsBeneath()
{
    RecordingPlatform platform;
    Pages pages(platform);
    FixturePage page(pages, fixtureLayout("frmIndex"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The designed size 3000 x 1500 twips at 15 twips a pixel gives 200 x 100 pixels.
    QCOMPARE(page.clientArea()->size(), QSize(200, 100));
    QCOMPARE(page.control("Frame1")->geometry(), QRect(8, 8, 100, 60));
    // Inside a frame, places count from the frame's own corner, caption included.
    QCOMPARE(page.control("Label2")->parentWidget(), page.control("Frame1"));
    // Label2's (120, 240, 900, 255) twips becomes (8, 16, 60, 17) pixels relative to Frame1. The
    // value 255 / 15 gives the height of 17.
    QCOMPARE(page.control("Label2")->geometry(), QRect(8, 16, 60, 17));

    // The label that overlaps the frame is drawn beneath it.
    const QObjectList &stack = page.clientArea()->children();
    // In Qt, a widget's children are stacked in list order, so an earlier sibling is painted
    // beneath a later one.
    QVERIFY(stack.indexOf(page.control("Label1")) < stack.indexOf(page.control("Frame1")));

    auto *label = qobject_cast<QLabel *>(page.control("Label1"));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->font().family(), defaultControlFont().family());

    // Enlarging the window moves nothing.
    page.resize(400, 300);
    QCOMPARE(page.control("Frame1")->geometry(), QRect(8, 8, 100, 60));
}

void TestPages::tabOrderAndFirstFocus()
{
    RecordingPlatform platform;
    Pages pages(platform);
    auto *page = new FixturePage(pages, fixtureLayout("frmIndex"), {"Command1_Click"});
    page->show();
    QVERIFY(activate(page));
    // The order names Command1 first; the label in between takes no focus.
    QCOMPARE(QApplication::focusWidget(), page->control("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Label1 has no focus policy, so Tab skips it and goes from Command1 to Picture1.
    QCOMPARE(QApplication::focusWidget(), page->control("Picture1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab wraps from the last control in the order back to Command1.
    QCOMPARE(QApplication::focusWidget(), page->control("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Return and Space each press the focused button once, giving two clicks.
    QCOMPARE(page->fired, (QStringList{"Command1_Click", "Command1_Click"}));
    // No button is the window's default: Enter elsewhere presses nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page->control("Picture1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // With no default button, Return on the picture box presses nothing.
    QCOMPARE(page->fired.size(), 2);
    delete page;
}

void TestPages::windowSettings_data()
{
    QTest::addColumn<bool>("maxButton");
    QTest::addColumn<bool>("icon");
    QTest::newRow("maximise box and icon") << true << true;
    QTest::newRow("neither") << false << false;
}

void TestPages::windowSettings()
{
    QFETCH(bool, maxButton);
    QFETCH(bool, icon);
    RecordingPlatform platform;
    Pages pages(platform);
    PageLayout layout = fixtureLayout("frmIndex");
    layout.maxButton = maxButton;
    layout.pageIcon = icon;
    FixturePage page(pages, layout);
    const Qt::WindowFlags flags = page.windowFlags();
    // Only the maximise box follows the layout. The minimise box, the close box and the title bar
    // are always present.
    QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), maxButton);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(!page.windowIcon().isNull(), icon);
    if (icon)
        QCOMPARE(page.windowIcon().availableSizes().value(0), QSize(48, 48));
}

void TestPages::pictureBoxDrawsAtOwnSizeClipped()
{
    // The 137 x 181 welcome picture in a 40 x 40 box: the top-left of the picture shows
    // inside the 2-pixel border, unscaled, and nothing spills out.
    RecordingPlatform platform;
    Pages pages(platform);
    FixturePage page(pages, fixtureLayout("frmIndex"));
    auto *box = qobject_cast<PictureBox *>(page.control("Picture1"));
    QVERIFY(box);
    QCOMPARE(box->picture().size(), QSize(137, 181));
    QCOMPARE(box->size(), QSize(40, 40));
    // The 2-pixel border on each side leaves 40 - 4 = 36 pixels square for the picture.
    QCOMPARE(box->contentsRect(), QRect(2, 2, 36, 36));
    const QImage shown = box->grab().toImage();
    const QImage picture = box->picture().toImage();
    QCOMPARE(shown.size(), QSize(40, 40));
    int same = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const QColor p = picture.pixelColor(x, y);
            // Only opaque pixels are compared, because the background shows through the
            // transparent ones.
            if (p.alpha() == 255 && shown.pixelColor(x + 2, y + 2).rgb() == p.rgb())
                ++same;
        }
    int opaque = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            opaque += picture.pixelColor(x, y).alpha() == 255 ? 1 : 0;
    // Equality means every opaque pixel in the picture's top-left 36 x 36 was drawn unscaled,
    // offset by the border.
    QCOMPARE(same, opaque);
}

void TestPages::coloursInTheDesignersNotation()
{
    QPalette palette;
    // The low three bytes read as 0x00BBGGRR. For 0x0080FFFF, red is FF, green is FF and blue is
    // 80, giving (255, 255, 128).
    QCOMPARE(colourFor(0x00C0C0C0u, palette), QColor(192, 192, 192));
    QCOMPARE(colourFor(0x0080FFFFu, palette), QColor(255, 255, 128));
    QCOMPARE(colourFor(0x00FF0000u, palette), QColor(0, 0, 255));
    // With the top bit set, the low byte selects a palette role: 7 gives WindowText and 0x0C gives
    // Dark.
    QCOMPARE(colourFor(0x80000007u, palette), palette.color(QPalette::WindowText));
    QCOMPARE(colourFor(0x8000000Cu, palette), palette.color(QPalette::Dark));
}

// This macro supplies main(). It creates the application object that the page widgets need, then
// runs every slot of TestPages.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
