#include "frame/platform.h"

#include "frame/printing.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>

namespace lm {

void DesktopPlatform::openAddress(QWidget *, const QString &address)
{
    // The desktop's opener (xdg-open) starts the browser. It gets the address exactly as
    // stored, as one argument of its own (no shell in between), so that a label always
    // opens what it shows; the outcome is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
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
