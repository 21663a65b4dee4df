#include "printing.h"

#include "page.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace lm {

QString printClientArea(QWidget *page, QPrinter &printer)
{
    auto *asPage = qobject_cast<Page *>(page);
    QWidget *client = asPage ? asPage->clientArea() : page;
    printer.setDocName(page->windowTitle());
    printer.setFullPage(false);

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("L'impression n'a pas pu commencer : la fiche n'a pas été imprimée.");
    // One screen pixel stands for 15 twips, i.e. 1/96 inch on paper.
    const qreal scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    client->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!painter.end())
        return QStringLiteral("L'impression a échoué : la fiche n'a pas été imprimée.");
    return {};
}

QString printOnDefaultPrinter(QWidget *page)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("Aucune imprimante par défaut : la fiche n'a pas été imprimée.");
    QPrinter printer(info, QPrinter::HighResolution);
    return printClientArea(page, printer);
}

} // namespace lm
