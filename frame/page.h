#pragma once

#include "frame/layout.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;

namespace lm {

class Pages;
class Platform;

// What keeps a designed layout from being built, in words (a control in no frame of the
// client area, a tab order naming no control); empty when it can be built. A kind is
// checked when it is registered, before any page is shown.
QString layoutFault(const PageLayout &layout);

// One top-level window built from its designed layout. A page kind is a subclass that
// binds its handlers by name ("Command1_Click", "label4_Mousemove"): the control and the
// event come from the handler's name, letter case ignored. A layout that cannot be built,
// or a handler whose control or event does not exist, stops the program with a message
// (qFatal) when the page is built: a mistake in the program, not in its use.
class Page : public QMainWindow {
    Q_OBJECT
public:
    Page(Pages &pages, PageLayout layout);

    const QString &kind() const { return m_layout.kind; }
    const PageLayout &layout() const { return m_layout; }
    QWidget *clientArea() const;

    // The control or menu item of that name, letter case ignored; nullptr if none.
    QWidget *control(const QString &name) const;
    QAction *menuItem(const QString &name) const;

    // Puts a new window by its start position rule; called once, when the page is created.
    void applyStartPosition();

    // Sets a label's text colour (the only thing a handler ever changes on a control).
    void setForeColor(const QString &label, Colour colour);

    // The desktop that this page's handlers ask to open addresses and print.
    Platform &platform() const;

protected:
    void bind(const QString &handler, std::function<void()> fn);

    // What handlers do with pages: show another, switch to another (show it, then unload
    // this one), unload this page, quit the program from it.
    void showPage(const QString &kind);
    void switchTo(const QString &target);
    void unload();
    void quit();

    void closeEvent(QCloseEvent *event) override;

private:
    void createMenuBar();
    QWidget *createControl(const ControlDef &def, QWidget *parent);
    void applyTabOrder(const QList<QWidget *> &created);

    Pages &m_pages;
    PageLayout m_layout;
    QHash<QString, QWidget *> m_controls;  // by lower-case name
    QHash<QString, QAction *> m_items;     // by lower-case name
};

} // namespace lm
