#include "app/programpages.h"
#include "frame/look.h"
#include "frame/pages.h"
#include "frame/platform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What Qt says while the application connects to the display is held back: if it finds no
// usable display, the user gets one line saying so instead of Qt's advice to reinstall and
// a core dump; otherwise the held messages go out as usual.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
std::vector<HeldMessage> held;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("marvolin: aucun affichage graphique n'est disponible "
                   "(DISPLAY ou WAYLAND_DISPLAY absent ou injoignable).\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                    context.function ? context.function : "", context.line, text});
}

void releaseStartupMessages(QtMessageHandler handler)
{
    qInstallMessageHandler(handler);
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

} // namespace

int main(int argc, char *argv[])
{
    const QtMessageHandler handler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    releaseStartupMessages(handler);
    app.setApplicationName(QStringLiteral("marvolin"));
    app.setDesktopFileName(QStringLiteral("marvolin"));
    // The program ends when its last page is unloaded, which the page slots decide.
    app.setQuitOnLastWindowClosed(false);
    lm::applyPlatformLook(app);

    lm::DesktopPlatform platform;
    lm::Pages pages(platform);
    lm::registerProgramPages(pages);

    pages.show(QStringLiteral("frmIndex"));
    return app.exec();
}
