#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace lm {

// Renders the page's client area, as it shows at this moment, on one printed page at its
// designed physical size (15 twips a pixel, 1440 twips an inch). Vector output where Qt
// draws vectors. Returns an empty string on success, or a short French message saying why
// nothing was printed.
QString printClientArea(QWidget *page, QPrinter &printer);

// Prints on the system's default printer, with no dialog. Returns what printClientArea
// returns, or a message when there is no default printer.
QString printOnDefaultPrinter(QWidget *page);

} // namespace lm
