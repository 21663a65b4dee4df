#pragma once

#include "frame/printing.h"

#include <QList>
#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

namespace lm {

// Everything the program asks of the desktop goes through this seam, so that tests can
// record the requests instead of starting a browser, printing or ending the process.
class Platform {
public:
    virtual ~Platform() = default;
    // Ask the desktop to open a web address in the browser. The result is not examined.
    virtual void openAddress(QWidget *owner, const QString &address) = 0;
    // Print an image of the page's client area on the default printer, without a dialog.
    virtual void printWindow(QWidget *page) = 0;
    // End the program at once.
    virtual void endProgram() = 0;
};

// The real desktop: xdg-open for web addresses, CUPS's default printer,
// the application's event loop. It lives as long as the program: prints still under way
// when it goes are cancelled.
class DesktopPlatform : public Platform {
public:
    // printDeadlineMs: how long the print system may stay silent when an answer is awaited.
    explicit DesktopPlatform(int printDeadlineMs = PrintDeadlineMs);
    ~DesktopPlatform() override;

    void openAddress(QWidget *owner, const QString &address) override;
    // Returns at once; a print that fails is told in a warning over the page (or on its
    // own once the page has gone), which does not block any page.
    void printWindow(QWidget *page) override;
    void endProgram() override;

    const PrintService &printing() const { return m_printing; }

private:
    void tell(QWidget *page, const QString &title, PrintOutcome outcome);

    PrintService m_printing;
    QList<QPointer<QMessageBox>> m_messages;
};

} // namespace lm
