/*
 * Gives tests a Program fixture that owns a Pages registry with all program page kinds. It runs on
 * its own recording platform unless another platform is given. Helpers click, move over controls,
 * choose menu items and activate windows the way a user would.
 */
#include "tests/support/harness.h"

#include "app/programpages.h"
#include "frame/look.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace lm::test {

void usePlatformLook()
{
    // The static's initializer runs only on the first call, so the look is applied once per test
    // run; qApp must already exist by then.
    static const bool applied = [] {
        applyPlatformLook(*qApp);
        return true;
    }();
    Q_UNUSED(applied);
}

// The reference binds to platform before that member is built, but platform is declared before
// pages and so is built before Pages receives it.
Program::Program() : Program(platform) {}

Program::Program(Platform &desktop) : pages(std::make_unique<Pages>(desktop))
{
    usePlatformLook();
    registerProgramPages(*pages);
}

Program::~Program()
{
    // Pages is destroyed first and its deferred deletions are flushed afterwards, so no page
    // window outlives the fixture.
    pages.reset();
    settle();
}

Page *Program::show(const QString &kind)
{
    Page *page = pages->show(kind);
    // A page that is never exposed only draws a warning and is still returned.
    if (page && !QTest::qWaitForWindowExposed(page))
        qWarning("%s was shown but never exposed", qPrintable(kind));
    return page;
}

Page *Program::showActive(const QString &kind)
{
    Page *page = show(kind);
    return page && activate(page) ? page : nullptr;
}

QStringList Program::loadedKinds() const
{
    QStringList kinds;
    for (Page *page : pages->loaded())
        kinds << page->kind();
    return kinds;
}

void Program::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget *controlOf(Page *page, const QString &name)
{
    QWidget *w = page ? page->control(name) : nullptr;
    // qFatal ends the whole test run, not just the current test.
    if (!w)
        qFatal("no control %s on %s", qPrintable(name), page ? qPrintable(page->kind()) : "null page");
    return w;
}

bool activate(Page *page)
{
    page->activateWindow();
    QApplication::setActiveWindow(page);
    return QTest::qWaitForWindowActive(page);
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void clickControl(Page *page, const QString &name)
{
    click(controlOf(page, name));
}

void moveOver(QWidget *w)
{
    // One movement of the pointer over the widget, delivered to it directly (also when
    // another widget lies above it).
    QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void chooseMenuItem(Page *page, const QString &item)
{
    QAction *action = page ? page->menuItem(item) : nullptr;
    if (!action)
        qFatal("no menu item %s", qPrintable(item));
    action->trigger();
}

} // namespace lm::test
