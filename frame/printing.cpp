#include "printing.h"

#include "page.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

namespace lm {

namespace {

// Records the client area's drawing as painting commands, as it shows at this moment.
// Handed a printer directly, QWidget::render paints the whole area into one bitmap;
// replayed from a recording, text, lines and fills reach the printer as vectors and only
// the pictures stay bitmaps.
QPicture recordClientArea(QWidget *client)
{
    QPicture picture;
    QPainter recorder(&picture);
    client->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return picture;
}

} // namespace

QString printClientArea(QWidget *page, QPrinter &printer)
{
    auto *asPage = qobject_cast<Page *>(page);
    QWidget *client = asPage ? asPage->clientArea() : page;
    printer.setDocName(page->windowTitle());
    printer.setFullPage(false);
    const QPicture recording = recordClientArea(client);

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("L'impression n'a pas pu commencer : la fiche n'a pas été imprimée.");
    // Replaying the recording scales it from the screen's resolution to the printer's, so
    // that one pixel of the layout (15 twips) is 1/96 inch on paper.
    painter.drawPicture(0, 0, recording);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("L'impression a échoué : la fiche n'a pas été imprimée.");
    return {};
}

QString printOnDefaultPrinter(QWidget *page)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("Aucune imprimante par défaut : la fiche n'a pas été imprimée.");
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return QStringLiteral("L'imprimante par défaut est indisponible : la fiche n'a pas été imprimée.");
    return printClientArea(page, printer);
}

} // namespace lm
