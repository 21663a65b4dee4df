#pragma once

#include <QString>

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

// The real desktop: xdg-open through Qt's desktop services, the default printer,
// the application's event loop.
class DesktopPlatform : public Platform {
public:
    void openAddress(QWidget *owner, const QString &address) override;
    void printWindow(QWidget *page) override;
    void endProgram() override;
};

} // namespace lm
