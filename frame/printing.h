#pragma once

#include <QString>

class QPageSize;
class QPrinter;
class QWidget;

namespace lm {

// Renders the page's client area, as it shows at this moment, on one printed page at its
// designed physical size (15 twips a pixel, 1440 twips an inch). Vector output where Qt
// draws vectors; a PDF file target is written by the program itself, so that a failed
// write is reported. Returns an empty string on success, or a short French message saying why
// nothing was printed.
QString printClientArea(QWidget *page, QPrinter &printer);

// Hands the page, as a one-page PDF document on paper of that size, to the named printer of
// the print system. Returns an empty string once the print system has taken the job, or a
// short French message when the document could not be made or the printer refused it.
QString printOnPrinter(QWidget *page, const QString &printerName, const QPageSize &paper);

// Prints on the system's default printer, with no dialog. Returns what printOnPrinter
// returns, or a message when there is no default printer.
QString printOnDefaultPrinter(QWidget *page);

} // namespace lm
