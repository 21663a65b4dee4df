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

DesktopPlatform::DesktopPlatform(int printDeadlineMs) : m_printing(printDeadlineMs)
{
    QObject::connect(&m_printing, &PrintService::finished, &m_printing,
                     [this](QWidget *page, const QString &title, PrintOutcome outcome) { tell(page, title, outcome); });
}

DesktopPlatform::~DesktopPlatform()
{
    // Warnings over pages go with their pages; those left on their own go here.
    for (const QPointer<QMessageBox> &box : std::as_const(m_messages))
        delete box.data();
}

void DesktopPlatform::printWindow(QWidget *page)
{
    m_printing.print(page);
}

// A print that did not happen must not look like one that did.
void DesktopPlatform::tell(QWidget *page, const QString &title, PrintOutcome outcome)
{
    const QString message = printOutcomeMessage(outcome);
    if (message.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, page);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal); // every page stays usable while it stands
    box->show();
    m_messages.removeAll(nullptr);
    m_messages.append(box);
}

void DesktopPlatform::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace lm
