#pragma once

#include "frame/platform.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// A stand-in for the desktop, for the tests and the benchmark.
namespace lm::test {

// Records what the pages ask of the desktop instead of doing it.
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

} // namespace lm::test
