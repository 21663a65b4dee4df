#include "frame/printing.h"

#include "frame/page.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace lm {

namespace {

const QString NotPrinted = QStringLiteral(" : la fiche n'a pas été imprimée.");

// Records the client area's drawing as painting commands, as it shows at this moment.
// Handed a printer directly, QWidget::render paints the whole area into one bitmap;
// replayed from a recording, text, lines and fills reach the printer as vectors and only
// the pictures stay bitmaps.
QPicture recordClientArea(QWidget *page)
{
    auto *asPage = qobject_cast<Page *>(page);
    QWidget *client = asPage ? asPage->clientArea() : page;
    QPicture picture;
    QPainter recorder(&picture);
    client->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return picture;
}

// Paints the recording on one page of the device. Replaying it scales it from the screen's
// resolution to the device's, so that one pixel of the layout (15 twips) is 1/96 inch.
bool paintOnePage(const QPicture &recording, QPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.drawPicture(0, 0, recording);
    return painter.end();
}

// Writes the page as a one-page PDF document into out; false if a write failed.
bool writePdf(QWidget *page, QIODevice &out, const QPageLayout &layout)
{
    const QPicture recording = recordClientArea(page);
    {
        QPdfWriter writer(&out);
        writer.setTitle(page->windowTitle());
        writer.setCreator(QStringLiteral("Le Marvolin Off Line !"));
        writer.setResolution(1200);
        writer.setPageLayout(layout);
        if (!paintOnePage(recording, writer))
            return false;
    }
    auto *file = qobject_cast<QFileDevice *>(&out);
    return !file || file->error() == QFileDevice::NoError;
}

QPageLayout marginLayout(const QPageSize &size)
{
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace

QString printClientArea(QWidget *page, QPrinter &printer)
{
    printer.setDocName(page->windowTitle());
    printer.setFullPage(false);

    // A PDF file is written by ourselves, so that a failing write is noticed.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QFile file(printer.outputFileName());
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("L'impression n'a pas pu commencer") + NotPrinted;
        const bool written = writePdf(page, file, printer.pageLayout());
        file.close();
        if (!written || file.error() != QFileDevice::NoError)
            return QStringLiteral("L'impression a échoué") + NotPrinted;
        return {};
    }

    if (!paintOnePage(recordClientArea(page), printer) || printer.printerState() == QPrinter::Error)
        return QStringLiteral("L'impression a échoué") + NotPrinted;
    return {};
}

QString printOnPrinter(QWidget *page, const QString &printerName, const QPageSize &paper)
{
    // The sheet goes to the print system as a PDF document; its answer is looked at, so
    // that a job the printer refuses is not taken for a printed sheet.
    QTemporaryFile document(QStringLiteral("marvolin-XXXXXX.pdf"));
    if (!document.open())
        return QStringLiteral("L'impression n'a pas pu commencer") + NotPrinted;
    if (!writePdf(page, document, marginLayout(paper)) || !document.flush())
        return QStringLiteral("L'impression a échoué") + NotPrinted;

    const QByteArray printer = printerName.toLocal8Bit();
    const QByteArray file = QFile::encodeName(document.fileName());
    const QByteArray title = page->windowTitle().toUtf8();
    if (cupsPrintFile(printer.constData(), file.constData(), title.constData(), 0, nullptr) == 0)
        return QStringLiteral("L'imprimante a refusé la fiche (%1)")
                   .arg(QString::fromLocal8Bit(cupsLastErrorString()))
            + NotPrinted;
    return {};
}

QString printOnDefaultPrinter(QWidget *page)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("Aucune imprimante par défaut") + NotPrinted;
    return printOnPrinter(page, info.printerName(), info.defaultPageSize());
}

} // namespace lm
