// marvolin-bench: measures, in one run on this machine, the program's start-up against a
// bare Qt window, page switches between section pages, opening and closing the 64 monster
// sheets, and resident memory, and prints the figures beside their targets. It never fails
// on a figure: it is there to be read.
//
//   marvolin-bench [--runs N] [--switches N] [--rounds N]
//
// Start-up runs the real program and the bare window as child processes under the current
// QT_QPA_PLATFORM (offscreen when unset and no display, xcb when a display exists). The
// other figures are taken inside this process, with a platform that records the browser,
// printer and end-of-program requests instead of carrying them out.
#include "app/programpages.h"
#include "frame/look.h"
#include "frame/page.h"
#include "frame/pages.h"
#include "frame/recordingplatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>

#ifdef MARVOLIN_BENCH_PRINT // the tests' fake print server is built
#include "frame/platform.h"
#include "tests/support/printsystem.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <malloc.h>
#include <xcb/xcb.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a child process has to report; one that has not by then is ended and its run
// left out, so that a child that hangs never holds up the benchmark.
constexpr int childTimeoutMs = 20000;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CLOCK_MONOTONIC in nanoseconds: the clock the start-up children write their moments in, so
// that this process can subtract its own moments from theirs.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// ----- options -----

// What this process is: the benchmark, or one of the start-up children it starts from its own
// executable to time the steps of a start-up.
enum class Role { Bench, PhasesBare, PhasesProgram };

struct Options {
    Role role = Role::Bench;
    int runs = 15;
    int switches = 400;
    int rounds = 100;
};

[[noreturn]] void refuse(const QString &problem)
{
    std::fprintf(stderr, "marvolin-bench: %s\nTry 'marvolin-bench --help'.\n", qPrintable(problem));
    std::exit(1);
}

int countValue(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    const QString text = parser.value(option);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        refuse(QStringLiteral("--%1 wants a whole number of at least 1, not '%2'.")
                   .arg(option.names().constFirst(), text));
    return value;
}

QCommandLineOption countOption(const QString &name, const QString &description, int fallback)
{
    return QCommandLineOption(name, QStringLiteral("%1 (default %2).").arg(description).arg(fallback),
                              QStringLiteral("N"), QString::number(fallback));
}

QCommandLineOption childOption(const QString &name)
{
    QCommandLineOption option(name, QStringLiteral("Internal: a start-up child of the benchmark."));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Reads the command line before any application object exists, since a start-up child times
// the building of its own. A bad option or value is said on stderr and ends the process with
// status 1; --help prints the options and ends it with status 0.
Options parseOptions(int argc, char *argv[])
{
    const Options defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures start-up against a bare Qt window, page switches, opening and closing the 64 "
        "monster sheets, and resident memory, and prints the figures beside their targets."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption runs =
        countOption(QStringLiteral("runs"), QStringLiteral("Start-up runs of each child process"), defaults.runs);
    const QCommandLineOption switches = countOption(
        QStringLiteral("switches"), QStringLiteral("Page switches timed for each pair of pages"), defaults.switches);
    const QCommandLineOption rounds = countOption(
        QStringLiteral("rounds"), QStringLiteral("Rounds through every page for the memory figures"), defaults.rounds);
    const QCommandLineOption phasesBare = childOption(QStringLiteral("phases-bare"));
    const QCommandLineOption phasesProgram = childOption(QStringLiteral("phases-program"));
    parser.addOptions({runs, switches, rounds, phasesBare, phasesProgram});

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments))
        refuse(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Qt prints the help, with the program's name taken from the application object, and
        // ends the process.
        QCoreApplication app(argc, argv);
        parser.process(app);
    }
    if (!parser.positionalArguments().isEmpty())
        refuse(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));

    Options options;
    if (parser.isSet(phasesBare))
        options.role = Role::PhasesBare;
    else if (parser.isSet(phasesProgram))
        options.role = Role::PhasesProgram;
    options.runs = countValue(parser, runs);
    options.switches = countValue(parser, switches);
    options.rounds = countValue(parser, rounds);
    return options;
}

// ----- where start-up goes, in a child process of this program -----

// Does what the program's main() does (or, for the baseline, what the bare window does)
// and writes the moment each step ended: main() entered, application object built, look
// applied, page kinds registered, start-up page built and shown, window exposed and drawn.
[[noreturn]] void startupPhasesChild(int argc, char *argv[], bool bare, long long mainEntered)
{
    std::vector<long long> t{mainEntered};
    QApplication app(argc, argv);
    t.push_back(monotonicNs());
    app.setQuitOnLastWindowClosed(false);
    if (!bare)
        lm::applyPlatformLook(app);
    t.push_back(monotonicNs());
    lm::RecordingPlatform desktop;
    lm::Pages pages(desktop);
    if (!bare)
        lm::registerProgramPages(pages);
    t.push_back(monotonicNs());
    QWidget plain;
    QWidget *window = &plain;
    if (bare) {
        plain.resize(684, 325);
        plain.show();
    } else {
        window = pages.show(QStringLiteral("frmIndex"));
    }
    t.push_back(monotonicNs());
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    t.push_back(monotonicNs());
    QByteArray line = "phases";
    for (long long v : t)
        line += ' ' + QByteArray::number(v);
    line += '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; tearing the pages down is no part of start-up
}

// ----- start-up, timed from this process -----

// A child's first line on stdout (without its line end), and the moment just before it was
// started.
struct ChildReport {
    QByteArray line;
    long long started = 0;
};

// Starts the executable under the platform, with the expose probe preloaded when asked, and
// waits for the first line it writes (with QProcess's blocking calls, which need no event
// loop nor application object). The child ends here either way: it has normally ended
// itself once it reported; one that did not report in time is killed and gives nothing.
std::optional<ChildReport> firstLine(const QString &executable, const QStringList &arguments,
                                     const QString &platform, bool probe)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    if (probe)
        environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(MARVOLIN_PROBE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(childTimeoutMs);
    ChildReport report;
    report.started = monotonicNs();
    child.start(executable, arguments, QIODevice::ReadOnly);
    while (!child.canReadLine() && child.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    const bool reported = child.canReadLine();
    if (reported)
        report.line = child.readLine().trimmed();
    child.kill();
    child.waitForFinished(childTimeoutMs);
    if (!reported)
        return std::nullopt;
    return report;
}

// The count numbers of a "word n1 n2 ..." line; nothing when the line is anything else.
std::optional<std::vector<long long>> numbersAfter(const QByteArray &word, const QByteArray &line, int count)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != count + 1 || fields.constFirst() != word)
        return std::nullopt;
    std::vector<long long> numbers;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        bool ok = false;
        numbers.push_back(fields[i].toLongLong(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// The time from just before the start to the moment the child's first window had been
// exposed and drawn, as the expose probe reports it.
std::optional<double> startupMs(const QString &executable, const QStringList &arguments, const QString &platform)
{
    const auto report = firstLine(executable, arguments, platform, true);
    const auto exposed = report ? numbersAfter("exposed", report->line, 1) : std::nullopt;
    if (!exposed)
        return std::nullopt;
    return ((*exposed)[0] - report->started) / 1e6;
}

const char *const phaseNames[] = {
    "process start to main()", "QApplication built", "look applied",
    "page kinds registered", "start-up page built, shown", "exposed and drawn",
};
constexpr int phaseCount = 6;

// Median duration of each start-up step over the runs, for the program or the baseline.
std::vector<double> startupPhases(bool bare, int runs, const QString &platform)
{
    const QString self = QStringLiteral("/proc/self/exe"); // no application object yet to ask
    const QString role = bare ? QStringLiteral("--phases-bare") : QStringLiteral("--phases-program");
    std::vector<std::vector<double>> steps(phaseCount);
    for (int i = 0; i < runs; ++i) {
        const auto report = firstLine(self, {role}, platform, false);
        const auto moments = report ? numbersAfter("phases", report->line, phaseCount) : std::nullopt;
        if (!moments)
            continue;
        long long previous = report->started;
        for (int k = 0; k < phaseCount; ++k) {
            steps[k].push_back(((*moments)[k] - previous) / 1e6);
            previous = (*moments)[k];
        }
    }
    std::vector<double> medians;
    for (const auto &step : steps)
        medians.push_back(median(step));
    return medians;
}

struct StartupFigures {
    std::vector<double> bare, bareText, program; // one time per counted run
    std::vector<double> barePhases, programPhases; // median of each step
    int lost = 0; // runs that reported no exposed window
};

// Start-up of the bare window, the bare window with a label and the program, the three
// taking turns so that a slower moment of the machine weighs on all alike; then the steps.
StartupFigures measureStartup(int runs, const QString &platform)
{
    const QString bareWindow = QString::fromLocal8Bit(MARVOLIN_BARE);
    const QString program = QString::fromLocal8Bit(MARVOLIN_PROGRAM);
    StartupFigures figures;
    const auto keep = [&figures](const std::optional<double> &time, std::vector<double> &into) {
        if (time)
            into.push_back(*time);
        else
            ++figures.lost;
    };
    for (int i = -1; i < runs; ++i) { // run -1 warms the file cache, not counted
        const auto b = startupMs(bareWindow, {}, platform);
        const auto t = startupMs(bareWindow, {QStringLiteral("--text")}, platform);
        const auto p = startupMs(program, {}, platform);
        if (i < 0)
            continue;
        keep(b, figures.bare);
        keep(t, figures.bareText);
        keep(p, figures.program);
    }
    figures.barePhases = startupPhases(true, runs, platform);
    figures.programPhases = startupPhases(false, runs, platform);
    return figures;
}

QString chosenPlatform()
{
    const QString set = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!set.isEmpty())
        return set;
    return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb");
}

// ----- in-process figures -----

// A "Name:   1234 kB" figure of /proc/self/status.
long statusKb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

long rssKb() { return statusKb("VmRSS"); }

// Where resident memory sits, to tell growth of the heap in use from freed heap the
// allocator keeps, shared memory (window buffers on X) and mapped files.
QString rssBreakdown()
{
    const struct mallinfo2 heap = mallinfo2();
    return QStringLiteral("anon %1 MB (heap in use %2 MB, free %3 MB), shmem %4 MB, file %5 MB")
        .arg(statusKb("RssAnon") / 1024.0, 0, 'f', 1)
        .arg(heap.uordblks / 1048576.0, 0, 'f', 1)
        .arg(heap.fordblks / 1048576.0, 0, 'f', 1)
        .arg(statusKb("RssShmem") / 1024.0, 0, 'f', 1)
        .arg(statusKb("RssFile") / 1024.0, 0, 'f', 1);
}

// Runs what the event loop would run next: deferred deletions of unloaded pages, then
// exposes and paints of the pages just shown.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList kindsOf(lm::PageGroup group)
{
    lm::RecordingPlatform desktop;
    lm::Pages registry(desktop);
    lm::registerProgramPages(registry);
    QStringList kinds;
    for (const QString &kind : registry.kinds())
        if (registry.group(kind) == group)
            kinds << kind;
    return kinds;
}

QStringList sheetKinds() { return kindsOf(lm::PageGroup::Sheet); }

// Switches to the target page and lets events run until it has been drawn for the first
// time, on whatever the platform exposes it (two seconds at most), and the deferred deletions
// are done: a window manager that maps windows late must not leave the drawing out of a figure.
void switchUntilDrawn(lm::Pages &pages, lm::Page *from, const QString &target)
{
    struct PaintWatch : QObject {
        QString kind;
        QEventLoop loop;
        bool drawn = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == kind
                && static_cast<QWidget *>(watched)->isWindow()) {
                drawn = true;
                loop.quit();
            }
            return false;
        }
    } watch;
    watch.kind = target;
    qApp->installEventFilter(&watch);
    pages.switchTo(from, target);
    if (!watch.drawn) {
        QTimer::singleShot(2000, &watch.loop, &QEventLoop::quit);
        watch.loop.exec();
    }
    qApp->removeEventFilter(&watch);
    settle();
}

// Median time of switchTo between two section pages, there and back, with the deferred
// deletion of the page left and the new page's first paint counted in each switch.
double switchMedianMs(lm::Pages &pages, const QString &a, const QString &b, int switches)
{
    lm::Page *current = pages.loaded().value(0);
    for (const QString &kind : {a, b, a}) { // warm up: both kinds built and drawn once
        pages.switchTo(current, kind);
        settle();
        current = pages.instance(kind);
    }
    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
        const QString target = current->kind() == a ? b : a;
        const auto start = Clock::now();
        switchUntilDrawn(pages, current, target);
        times.push_back(msSince(start));
        current = pages.instance(target);
    }
    return median(times);
}

struct SwitchPair {
    const char *label;
    QString a, b;
    double medianMs = 0;
};

std::vector<SwitchPair> measureSwitches(lm::Pages &pages, int switches)
{
    std::vector<SwitchPair> pairs{
        {"page switch frmMenu <-> frmPokedex (median)", "frmMenu", "frmPokedex"},
        {"page switch frmcode <-> frmevo (median)", "frmcode", "frmevo"},
        {"page switch frmlien <-> frmBd (median)", "frmlien", "frmBd"},
        {"page switch frmpokbr <-> frmpokbr2 (median)", "frmpokbr", "frmpokbr2"},
    };
    for (SwitchPair &pair : pairs)
        pair.medianMs = switchMedianMs(pages, pair.a, pair.b, switches);
    return pairs;
}

// Whether an X window manager runs on this display: it names itself on the root window.
bool windowManagerRuns()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    using Reply = std::unique_ptr<void, decltype(&std::free)>;
    const Reply atom(xcb_intern_atom_reply(c, xcb_intern_atom(c, true, sizeof name - 1, name), nullptr), &std::free);
    const auto *atomReply = static_cast<xcb_intern_atom_reply_t *>(atom.get());
    if (!screen || !atomReply || atomReply->atom == XCB_ATOM_NONE)
        return false;
    const Reply property(xcb_get_property_reply(c, xcb_get_property(c, false, screen->root, atomReply->atom,
                                                                     XCB_ATOM_WINDOW, 0, 1),
                                                nullptr),
                         &std::free);
    const auto *reply = static_cast<xcb_get_property_reply_t *>(property.get());
    return reply && xcb_get_property_value_length(reply) == 4;
}

// A window manager (openbox) started by the benchmark on a display that had none, and
// stopped again when this goes.
class WindowManager {
public:
    // Starts it and waits until it manages windows; false if it could not be started.
    bool start()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return false;
        m_process.start(openbox, {QStringLiteral("--sm-disable")});
        const QDeadlineTimer deadline(childTimeoutMs);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning && !windowManagerRuns()) {
            QCoreApplication::processEvents();
            m_process.waitForFinished(20);
        }
        return windowManagerRuns();
    }
    ~WindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(childTimeoutMs))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// Under X on a display without a window manager, the page switches once more with openbox
// managing the windows: placing a window must cost the same whether a manager frames it or
// not. Empty where that cannot be measured (not on X, a manager already there, no openbox).
std::vector<SwitchPair> measureSwitchesUnderWindowManager(lm::Pages &pages, int switches)
{
    if (windowManagerRuns())
        return {};
    WindowManager manager;
    if (!manager.start())
        return {};
    return measureSwitches(pages, switches);
}

struct SheetFigures {
    double openMs[2] = {0, 0}, closeMs[2] = {0, 0}; // first time in this process, then again
    long rssOpen = 0, rssClosed = 0; // the first time
};

// The sheets open beside a list page, as its buttons open them; first time in this process,
// then a second time.
SheetFigures measureSheets(lm::Pages &pages)
{
    if (lm::Page *section = pages.loaded().value(0); section->kind() != QLatin1String("frmpokbr")) {
        pages.switchTo(section, QStringLiteral("frmpokbr"));
        settle();
    }
    SheetFigures figures;
    for (int pass = 0; pass < 2; ++pass) {
        auto start = Clock::now();
        for (const QString &kind : sheetKinds()) {
            pages.show(kind);
            QCoreApplication::processEvents();
        }
        figures.openMs[pass] = msSince(start);
        if (pass == 0)
            figures.rssOpen = rssKb();
        start = Clock::now();
        for (const QString &kind : sheetKinds()) {
            pages.instance(kind)->close();
            settle();
        }
        figures.closeMs[pass] = msSince(start);
        if (pass == 0)
            figures.rssClosed = rssKb();
    }
    return figures;
}

// One round: every section page in turn by page switches (one section page stays loaded
// throughout), then every other kind shown and closed with its close box.
void openAndCloseEveryKind(lm::Pages &pages)
{
    lm::Page *current = pages.loaded().value(0);
    for (const QString &kind : kindsOf(lm::PageGroup::Section)) {
        if (kind == current->kind())
            continue;
        pages.switchTo(current, kind);
        settle();
        current = pages.instance(kind);
    }
    QStringList others = kindsOf(lm::PageGroup::About);
    others << sheetKinds() << kindsOf(lm::PageGroup::Comic);
    for (const QString &kind : others) {
        pages.show(kind);
        QCoreApplication::processEvents();
    }
    for (const QString &kind : others)
        if (lm::Page *page = pages.instance(kind))
            page->close();
    settle();
}

struct RoundFigures {
    long rssRound1 = 0, rssLast = 0;
    QString whereRound1, whereLast;
};

// Resident memory after the first of the rounds and after the last, with where it sits.
RoundFigures measureRounds(lm::Pages &pages, int rounds)
{
    RoundFigures figures;
    for (int round = 1; round <= rounds; ++round) {
        openAndCloseEveryKind(pages);
        if (round == 1) {
            figures.rssRound1 = rssKb();
            figures.whereRound1 = rssBreakdown();
        }
    }
    figures.rssLast = rssKb();
    figures.whereLast = rssBreakdown();
    return figures;
}

// The pages' longest time without handling an event while a sheet prints, print after
// print, on the real desktop platform against a fake print server that answers at once: the
// fine figure of what test_faults checks coarsely (a freeze). Measured by a 10 ms tick, less
// the time the machine gave the UI thread no processor; none where the fake server is not
// built (the tests turned off).
struct PrintFigures {
    bool taken = false;
    int prints = 0, printed = 0;
    qint64 longestGapMs = 0;
};

PrintFigures measurePrinting(int prints)
{
    PrintFigures figures;
#ifdef MARVOLIN_BENCH_PRINT
    lm::test::FakeIppServer server({});
    lm::test::PrintSandbox sandbox(server.address());
    lm::DesktopPlatform desktop;
    lm::Pages pages(desktop);
    lm::registerProgramPages(pages);
    pages.show(QStringLiteral("frmpokbr"));
    lm::Page *sheet = pages.show(QStringLiteral("pok25"));
    settle();
    lm::test::UiPulse pulse;
    for (int i = 0; i < prints; ++i) {
        desktop.printWindow(sheet); // what the sheet's "Imprimer" does
        const QDeadlineTimer deadline(childTimeoutMs);
        while (desktop.printing().pending() > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    figures.longestGapMs = pulse.longestGapMs();
    figures.taken = true;
    figures.prints = prints;
    figures.printed = int(server.documents().size());
    sheet->close();
    settle();
#else
    Q_UNUSED(prints);
#endif
    return figures;
}

struct PageFigures {
    long rssStart = 0;
    std::vector<SwitchPair> switches;
    bool managed = false;                   // a window manager framed the windows throughout
    std::vector<SwitchPair> managedSwitches; // the same with one started for them
    SheetFigures sheets;
    RoundFigures rounds;
    PrintFigures printing;
    bool stillRunning = true; // the program did not end and kept its one section page
};

// Everything taken inside this process, starting from the start-up page as the program
// shows it.
PageFigures measurePages(QApplication &app, const Options &options)
{
    lm::applyPlatformLook(app);
    lm::RecordingPlatform desktop;
    lm::Pages pages(desktop);
    lm::registerProgramPages(pages);
    pages.show(QStringLiteral("frmIndex"));
    settle();

    PageFigures figures;
    figures.rssStart = rssKb();
    figures.managed = windowManagerRuns();
    figures.switches = measureSwitches(pages, options.switches);
    figures.managedSwitches = measureSwitchesUnderWindowManager(pages, options.switches);
    figures.sheets = measureSheets(pages);
    figures.rounds = measureRounds(pages, options.rounds);
    figures.stillRunning = desktop.ends == 0 && pages.loaded().size() == 1;
    figures.printing = measurePrinting(20);
    return figures;
}

// ----- the table -----

void row(const char *measure, const QString &figure, const char *target = "", std::optional<bool> met = {})
{
    std::printf("  %-44s %14s   %-14s %s\n", measure, qPrintable(figure), target,
                met ? (*met ? "met" : "MISSED") : "");
}

QString ms(double v) { return QString::number(v, 'f', 2) + " ms"; }
QString seconds(double vMs) { return QString::number(vMs / 1000.0, 'f', 3) + " s"; }
QString mb(long kb) { return QString::number(kb / 1024.0, 'f', 1) + " MB"; }

void printStartup(const StartupFigures &startup)
{
    const double bareMs = median(startup.bare), textMs = median(startup.bareText), programMs = median(startup.program);
    const double ratio = bareMs > 0 ? programMs / bareMs : 0;
    row("start-up, bare Qt window 684 x 325 (median)", ms(bareMs));
    row("start-up, bare window with one label (median)", ms(textMs));
    row("start-up, marvolin (median)", ms(programMs));
    row("start-up ratio marvolin / bare", QString::number(ratio, 'f', 2) + " x", "<= 1.20 x",
        !startup.bare.empty() && !startup.program.empty() && ratio <= 1.2);
    const double textRatio = textMs > 0 ? programMs / textMs : 0;
    row("  (marvolin / bare window with one label)", QString::number(textRatio, 'f', 2) + " x");
    for (int k = 0; k < phaseCount; ++k) {
        const QString step = QStringLiteral("  start-up step: ") + phaseNames[k];
        row(qPrintable(step), ms(startup.programPhases[k]) + " / " + ms(startup.barePhases[k]), "(program / bare)");
    }
}

void printPages(const PageFigures &pages, int rounds)
{
    if (pages.managed)
        std::printf("  (a window manager frames the windows)\n");
    for (const SwitchPair &pair : pages.switches)
        row(pair.label, ms(pair.medianMs), "< 5 ms", pair.medianMs < 5);
    for (size_t i = 0; i < pages.managedSwitches.size(); ++i) {
        const SwitchPair &managed = pages.managedSwitches[i];
        const QString label = QStringLiteral("  same, under openbox");
        row(qPrintable(label), ms(managed.medianMs), "< 5 ms", managed.medianMs < 5);
        const double ratio = managed.medianMs > 0 ? pages.switches[i].medianMs / managed.medianMs : 0;
        row("  ratio without / with a window manager", QString::number(ratio, 'f', 2) + " x", "<= 1.50 x",
            ratio <= 1.5);
    }
    const SheetFigures &sheets = pages.sheets;
    row("64 sheets open, first time", seconds(sheets.openMs[0]), "< 0.5 s", sheets.openMs[0] < 500);
    row("64 sheets close, first time", seconds(sheets.closeMs[0]));
    row("64 sheets open, again", seconds(sheets.openMs[1]), "< 0.5 s", sheets.openMs[1] < 500);
    row("64 sheets close, again", seconds(sheets.closeMs[1]));
    const RoundFigures &memory = pages.rounds;
    row("resident memory after start", mb(pages.rssStart));
    row("resident memory, 64 sheets open", mb(sheets.rssOpen));
    row("resident memory, after closing them", mb(sheets.rssClosed));
    row("resident memory after round 1", mb(memory.rssRound1));
    const QString lastLabel = QStringLiteral("resident memory after round %1").arg(rounds);
    row(qPrintable(lastLabel), mb(memory.rssLast));
    const double growth = memory.rssRound1 > 0 ? 100.0 * (memory.rssLast - memory.rssRound1) / memory.rssRound1 : 0;
    row("growth, round 1 to last", QString::asprintf("%+.1f %%", growth), "<= 5 %", growth <= 5);
    const PrintFigures &printing = pages.printing;
    if (printing.taken) {
        const QString label = QStringLiteral("longest UI gap over %1 prints (fake server)").arg(printing.prints);
        row(qPrintable(label), ms(double(printing.longestGapMs)), "< 100 ms",
            printing.printed == printing.prints && printing.longestGapMs < 100);
        if (printing.printed != printing.prints)
            std::printf("  (%d of the %d prints reached the fake print server)\n", printing.printed, printing.prints);
    } else {
        row("longest UI gap while a sheet prints", QStringLiteral("-"), "(tests off: no fake print server)");
    }
    std::printf("\n  after round 1: %s\n  after round %d: %s\n", qPrintable(memory.whereRound1), rounds,
                qPrintable(memory.whereLast));
}

void printTable(const Options &options, const QString &platform, const StartupFigures &startup,
                const PageFigures &pages)
{
    std::printf("\nLe Marvolin Off Line ! benchmark (platform %s; %d start-up runs each; %d switches per pair; "
                "%d rounds)\n\n",
                qPrintable(platform), options.runs, options.switches, options.rounds);
    std::printf("  %-44s %14s   %-14s %s\n", "measure", "figure", "target", "");
    printStartup(startup);
    printPages(pages, options.rounds);
    if (startup.lost)
        std::printf("\n  %d start-up run(s) reported no exposed window and are left out\n", startup.lost);
    if (!pages.stillRunning)
        std::printf("\n  the page slots ended or lost their section page during the rounds: "
                    "the memory figures are not comparable\n");
    std::printf("\n");
}

// The offscreen platform warns on every raise() and size hint; those lines would bury the
// table.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    const long long mainEntered = monotonicNs();
    const Options options = parseOptions(argc, argv);
    if (options.role != Role::Bench)
        startupPhasesChild(argc, argv, options.role == Role::PhasesBare, mainEntered);

    // Start-up first, before this process has an application object or any window, so that
    // the children find the display as they would without the benchmark: an X server that no
    // client holds is reset between them, as it is between two starts of the program alone.
    const QString platform = chosenPlatform();
    const StartupFigures startup = measureStartup(options.runs, platform);

    qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
    qInstallMessageHandler(quietPlatformWarnings);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const PageFigures pages = measurePages(app, options);
    printTable(options, platform, startup, pages);
    return 0;
}
