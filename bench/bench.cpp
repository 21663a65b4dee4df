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
#include "frame/platform.h"
#include "tests/support/recordingplatform.h"

#include <QApplication>
#include <QFile>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

struct Options {
    int runs = 15;
    int switches = 400;
    int rounds = 100;
};

Options parse(int argc, char *argv[])
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--runs"))
            o.runs = std::max(1, value);
        else if (!std::strcmp(argv[i], "--switches"))
            o.switches = std::max(1, value);
        else if (!std::strcmp(argv[i], "--rounds"))
            o.rounds = std::max(1, value);
        else
            std::fprintf(stderr, "marvolin-bench: unknown option %s\n", argv[i]);
    }
    return o;
}

// ----- start-up, in child processes -----

// Spawns the executable (with the expose probe preloaded when asked) and returns the first
// line it writes on stdout, and the moment just before the spawn.
std::optional<std::string> spawnForLine(const char *executable, const char *argument, bool probe,
                                        const std::string &platform, long long &spawned)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16))
            env.emplace_back(*e);
    if (probe)
        env.push_back(std::string("LD_PRELOAD=") + MARVOLIN_PROBE);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    std::vector<char *> envp;
    for (std::string &s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char *args[] = {const_cast<char *>(executable), const_cast<char *>(argument), nullptr};

    pid_t pid = 0;
    spawned = monotonicNs();
    const int failed = posix_spawn(&pid, executable, &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return std::nullopt;
    }

    std::string text;
    char buffer[256];
    pollfd fd{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&fd, 1, 20000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    kill(pid, SIGKILL); // already gone when it reported; a child that hung goes now
    waitpid(pid, nullptr, 0);
    if (text.find('\n') == std::string::npos)
        return std::nullopt;
    return text;
}

// The time from just before the spawn to the moment the child's first window had been
// exposed and drawn.
std::optional<double> startupMs(const char *executable, const char *argument, const std::string &platform)
{
    long long spawned = 0, exposed = 0;
    const auto line = spawnForLine(executable, argument, true, platform, spawned);
    if (!line || std::sscanf(line->c_str(), "exposed %lld", &exposed) != 1)
        return std::nullopt;
    return (exposed - spawned) / 1e6;
}

std::string chosenPlatform()
{
    const QByteArray set = qgetenv("QT_QPA_PLATFORM");
    if (!set.isEmpty())
        return set.toStdString();
    return qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
}

// ----- in-process figures -----

// Counts what the pages ask of the desktop, and does none of it.
class BenchPlatform : public lm::Platform {
public:
    int opened = 0, printed = 0, ends = 0;
    void openAddress(QWidget *, const QString &) override { ++opened; }
    void printWindow(QWidget *) override { ++printed; }
    void endProgram() override { ++ends; }
};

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
    lm::test::RecordingPlatform desktop;
    lm::Pages registry(desktop);
    lm::registerProgramPages(registry);
    QStringList kinds;
    for (const QString &kind : registry.kinds())
        if (registry.group(kind) == group)
            kinds << kind;
    return kinds;
}

QStringList sheetKinds() { return kindsOf(lm::PageGroup::Sheet); }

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
        pages.switchTo(current, target);
        settle();
        times.push_back(msSince(start));
        current = pages.instance(target);
    }
    return median(times);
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

// ----- the table -----

void row(const char *measure, const QString &figure, const char *target = "", std::optional<bool> met = {})
{
    std::printf("  %-44s %14s   %-14s %s\n", measure, qPrintable(figure), target,
                met ? (*met ? "met" : "MISSED") : "");
}

QString ms(double v) { return QString::number(v, 'f', 2) + " ms"; }
QString seconds(double vMs) { return QString::number(vMs / 1000.0, 'f', 3) + " s"; }
QString mb(long kb) { return QString::number(kb / 1024.0, 'f', 1) + " MB"; }

} // namespace

namespace {

// ----- where start-up goes, in a child process of this program -----

// Does what the program's main() does (or, for the baseline, what the bare window does)
// and writes the moment each step ended: main() entered, application object built, look
// applied, page kinds registered, start-up page built and shown, window exposed and drawn.
[[noreturn]] void startupPhasesChild(int argc, char *argv[], bool bare)
{
    std::vector<long long> t{monotonicNs()};
    QApplication app(argc, argv);
    t.push_back(monotonicNs());
    app.setQuitOnLastWindowClosed(false);
    if (!bare)
        lm::applyPlatformLook(app);
    t.push_back(monotonicNs());
    BenchPlatform desktop;
    lm::Pages pages(desktop);
    if (!bare) {
        lm::registerProgramPages(pages);
    }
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
    std::string line = "phases";
    for (long long v : t)
        line += " " + std::to_string(v);
    line += "\n";
    (void)!write(STDOUT_FILENO, line.data(), line.size());
    _exit(0);
}

const char *const phaseNames[] = {
    "process start to main()", "QApplication built", "look applied",
    "page kinds registered", "start-up page built, shown", "exposed and drawn",
};
constexpr int phaseCount = 6;

// Median duration of each start-up step over the runs, for the program or the baseline.
std::vector<double> startupPhases(bool bare, int runs, const std::string &platform)
{
    std::vector<std::vector<double>> steps(phaseCount);
    for (int i = 0; i < runs; ++i) {
        long long spawned = 0;
        const auto line = spawnForLine("/proc/self/exe", bare ? "--phases-bare" : "--phases-program",
                                       false, platform, spawned);
        if (!line)
            continue;
        long long t[phaseCount] = {};
        if (std::sscanf(line->c_str(), "phases %lld %lld %lld %lld %lld %lld", &t[0], &t[1], &t[2],
                        &t[3], &t[4], &t[5]) != phaseCount)
            continue;
        long long previous = spawned;
        for (int k = 0; k < phaseCount; ++k) {
            steps[k].push_back((t[k] - previous) / 1e6);
            previous = t[k];
        }
    }
    std::vector<double> medians;
    for (const auto &step : steps)
        medians.push_back(median(step));
    return medians;
}

} // namespace

// The offscreen platform warns on every raise() and size hint; those lines would bury the
// table.
static void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && !std::strcmp(argv[1], "--phases-bare"))
        startupPhasesChild(argc, argv, true);
    if (argc > 1 && !std::strcmp(argv[1], "--phases-program"))
        startupPhasesChild(argc, argv, false);
    const Options options = parse(argc, argv);
    const std::string platform = chosenPlatform();

    // Start-up first, before this process builds any window, with the two children taking
    // turns so that a slower moment of the machine weighs on both alike.
    std::vector<double> bare, bareText, program;
    int lost = 0;
    for (int i = -1; i < options.runs; ++i) { // run -1 warms the file cache, not counted
        const auto b = startupMs(MARVOLIN_BARE, nullptr, platform);
        const auto t = startupMs(MARVOLIN_BARE, "--text", platform);
        const auto p = startupMs(MARVOLIN_PROGRAM, nullptr, platform);
        if (i < 0)
            continue;
        b ? bare.push_back(*b) : void(++lost);
        t ? bareText.push_back(*t) : void(++lost);
        p ? program.push_back(*p) : void(++lost);
    }
    const std::vector<double> barePhases = startupPhases(true, options.runs, platform);
    const std::vector<double> programPhases = startupPhases(false, options.runs, platform);

    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    qInstallMessageHandler(quietPlatformWarnings);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    lm::applyPlatformLook(app);

    BenchPlatform desktop;
    lm::Pages pages(desktop);
    lm::registerProgramPages(pages);

    pages.show(QStringLiteral("frmIndex"));
    settle();
    const long rssStart = rssKb();

    struct Pair { const char *label; QString a, b; double medianMs = 0; };
    std::vector<Pair> pairs{
        {"page switch frmMenu <-> frmPokedex (median)", "frmMenu", "frmPokedex"},
        {"page switch frmcode <-> frmevo (median)", "frmcode", "frmevo"},
        {"page switch frmlien <-> frmBd (median)", "frmlien", "frmBd"},
        {"page switch frmpokbr <-> frmpokbr2 (median)", "frmpokbr", "frmpokbr2"},
    };
    for (Pair &pair : pairs)
        pair.medianMs = switchMedianMs(pages, pair.a, pair.b, options.switches);

    // The sheets open beside a list page, as its buttons open them; first time in this
    // process, then a second time.
    if (lm::Page *section = pages.loaded().value(0); section->kind() != QLatin1String("frmpokbr")) {
        pages.switchTo(section, QStringLiteral("frmpokbr"));
        settle();
    }
    double openMs[2] = {0, 0}, closeMs[2] = {0, 0};
    long rssSheetsOpen = 0, rssSheetsClosed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        auto start = Clock::now();
        for (const QString &kind : sheetKinds()) {
            pages.show(kind);
            QCoreApplication::processEvents();
        }
        openMs[pass] = msSince(start);
        if (pass == 0)
            rssSheetsOpen = rssKb();
        start = Clock::now();
        for (const QString &kind : sheetKinds()) {
            pages.instance(kind)->close();
            settle();
        }
        closeMs[pass] = msSince(start);
        if (pass == 0)
            rssSheetsClosed = rssKb();
    }

    long rssRound1 = 0, rssLast = 0;
    QString whereRound1;
    for (int round = 1; round <= options.rounds; ++round) {
        openAndCloseEveryKind(pages);
        if (round == 1) {
            rssRound1 = rssKb();
            whereRound1 = rssBreakdown();
        }
    }
    rssLast = rssKb();
    const QString whereLast = rssBreakdown();
    const bool stillRunning = desktop.ends == 0 && pages.loaded().size() == 1;

    std::printf("\nLe Marvolin Off Line ! benchmark (platform %s; %d start-up runs each; %d switches per pair; "
                "%d rounds)\n\n",
                platform.c_str(), options.runs, options.switches, options.rounds);
    std::printf("  %-44s %14s   %-14s %s\n", "measure", "figure", "target", "");
    const double bareMs = median(bare), programMs = median(program);
    const double ratio = bareMs > 0 ? programMs / bareMs : 0;
    row("start-up, bare Qt window 684 x 325 (median)", ms(bareMs));
    row("start-up, bare window with one label (median)", ms(median(bareText)));
    row("start-up, marvolin (median)", ms(programMs));
    row("start-up ratio marvolin / bare", QString::number(ratio, 'f', 2) + " x", "<= 1.20 x",
        !bare.empty() && !program.empty() && ratio <= 1.2);
    const double textRatio = median(bareText) > 0 ? programMs / median(bareText) : 0;
    row("  (marvolin / bare window with one label)", QString::number(textRatio, 'f', 2) + " x");
    for (int k = 0; k < phaseCount; ++k) {
        const QString step = QStringLiteral("  start-up step: ") + phaseNames[k];
        row(qPrintable(step), ms(programPhases[k]) + " / " + ms(barePhases[k]), "(program / bare)");
    }
    for (const Pair &pair : pairs)
        row(pair.label, ms(pair.medianMs), "< 5 ms", pair.medianMs < 5);
    row("64 sheets open, first time", seconds(openMs[0]), "< 0.5 s", openMs[0] < 500);
    row("64 sheets close, first time", seconds(closeMs[0]));
    row("64 sheets open, again", seconds(openMs[1]), "< 0.5 s", openMs[1] < 500);
    row("64 sheets close, again", seconds(closeMs[1]));
    row("resident memory after start", mb(rssStart));
    row("resident memory, 64 sheets open", mb(rssSheetsOpen));
    row("resident memory, after closing them", mb(rssSheetsClosed));
    row("resident memory after round 1", mb(rssRound1));
    const QString lastLabel = QStringLiteral("resident memory after round %1").arg(options.rounds);
    row(qPrintable(lastLabel), mb(rssLast));
    const double growth = rssRound1 > 0 ? 100.0 * (rssLast - rssRound1) / rssRound1 : 0;
    row("growth, round 1 to last", QString::asprintf("%+.1f %%", growth), "<= 5 %", growth <= 5);
    std::printf("\n  after round 1: %s\n  after round %d: %s\n", qPrintable(whereRound1), options.rounds,
                qPrintable(whereLast));
    if (lost)
        std::printf("\n  %d start-up run(s) reported no exposed window and are left out\n", lost);
    if (!stillRunning)
        std::printf("\n  the page slots ended or lost their section page during the rounds: "
                    "the memory figures are not comparable\n");
    std::printf("\n");
    return 0;
}
