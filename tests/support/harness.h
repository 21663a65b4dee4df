#pragma once

#include "frame/page.h"
#include "frame/pages.h"
#include "frame/platform.h"
#include "frame/recordingplatform.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// Test doubles and a fixture for driving pages as a user does, on the offscreen platform.
namespace lm::test {

// The program's own style and fonts, applied once for the test run.
void usePlatformLook();

// A fresh set of page slots with every page kind of the program registered.
struct Program {
    RecordingPlatform platform;
    std::unique_ptr<Pages> pages;

    Program();
    // Pages that ask the given platform (the real desktop, say) instead of recording.
    explicit Program(Platform &desktop);
    ~Program();

    Page *show(const QString &kind);
    // Shows the page and makes it the active window; nullptr if it cannot become active.
    Page *showActive(const QString &kind);
    Page *page(const QString &kind) const { return pages->instance(kind); }
    // Kinds of the loaded pages, in the registry's order.
    QStringList loadedKinds() const;
    // Lets deferred deletions run, so unloaded windows are really gone.
    static void settle();
};

// Page-level input, as a user gives it.
void click(QWidget *w);
void clickControl(Page *page, const QString &name);
void moveOver(QWidget *w);
void chooseMenuItem(Page *page, const QString &item);
QWidget *controlOf(Page *page, const QString &name);
// Makes the page the active window, as a user's click on it would; false if it cannot be.
bool activate(Page *page);

} // namespace lm::test
