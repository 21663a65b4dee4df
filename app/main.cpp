#include "cataloguepages.h"
#include "framepages.h"
#include "look.h"
#include "pages.h"
#include "platform.h"
#include "sectionspages.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("marvolin"));
    app.setDesktopFileName(QStringLiteral("marvolin"));
    // The program ends when its last page is unloaded, which the page slots decide.
    app.setQuitOnLastWindowClosed(false);
    lm::applyPlatformLook(app);

    lm::DesktopPlatform platform;
    lm::Pages pages(platform);
    lm::registerFramePages(pages);
    lm::registerCataloguePages(pages);
    lm::registerSectionPages(pages);

    pages.show(QStringLiteral("frmIndex"));
    return app.exec();
}
