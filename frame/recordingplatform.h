#pragma once

#include "frame/platform.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace lm {

// A stand-in for the desktop: records what the pages ask of it (open an address, print a
// window, end the program) instead of doing it. The tests and the benchmark drive the pages
// with it, so that no browser starts, nothing is printed and the process goes on.
class RecordingPlatform : public Platform {
public:
    struct OpenRequest {
        QPointer<QWidget> owner;
        QString address;
    };
    QList<OpenRequest> opened;
    QList<QPointer<QWidget>> printed;
    int ends = 0;

    void openAddress(QWidget *owner, const QString &address) override { opened.append({owner, address}); }
    void printWindow(QWidget *page) override { printed.append(page); }
    void endProgram() override { ++ends; }
};

} // namespace lm
