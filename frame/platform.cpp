#include "platform.h"

#include "printing.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace lm {

void DesktopPlatform::openAddress(QWidget *, const QString &address)
{
    // The desktop's opener (xdg-open) starts the browser; the outcome is not examined.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void DesktopPlatform::printWindow(QWidget *page)
{
    const QString failure = printOnDefaultPrinter(page);
    // A print that did not happen must not look like one that did.
    if (!failure.isEmpty())
        QMessageBox::warning(page, page->windowTitle(), failure);
}

void DesktopPlatform::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace lm
