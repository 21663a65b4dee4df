#include "frame/page.h"

#include "frame/controls.h"
#include "frame/look.h"
#include "frame/pages.h"
#include "frame/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSet>

namespace lm {

namespace {

QIcon pageIcon()
{
    static const QIcon icon(QStringLiteral(":/marvolin.ico"));
    return icon;
}

// Sets one colour role of the widget; a background colour also makes the widget paint it.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
    if (role == QPalette::Window) {
        // Set explicitly: a child would otherwise take its container's background role.
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
    }
}

// The same with a colour in the designer's notation.
void applyColour(QWidget *w, QPalette::ColorRole role, Colour colour)
{
    setColour(w, role, colourFor(colour, w->palette()));
}

// A text colour goes into the role the widget draws its text with (for a label, the one
// role it keeps whatever its background), so that what is set is what is drawn.
void applyTextColour(QWidget *w, Colour colour)
{
    applyColour(w, w->foregroundRole(), colour);
}

} // namespace

QString layoutFault(const PageLayout &layout)
{
    // Frames are built before their contents, so a container is a frame of the client area.
    QSet<QString> names, frames;
    for (const ControlDef &def : layout.controls) {
        names.insert(def.name.toLower());
        if (def.kind == Kind::Frame && def.container.isEmpty())
            frames.insert(def.name.toLower());
    }
    for (const ControlDef &def : layout.controls)
        if (!def.container.isEmpty() && !frames.contains(def.container.toLower()))
            return def.name + QStringLiteral(" is in ") + def.container
                + QStringLiteral(", which is no frame of the client area");
    for (const QString &name : layout.tabOrder)
        if (!names.contains(name.toLower()))
            return QStringLiteral("tab order names no control ") + name;
    return {};
}

Page::Page(Pages &pages, PageLayout layout) : m_pages(pages), m_layout(std::move(layout))
{
    if (const QString fault = layoutFault(m_layout); !fault.isEmpty())
        qFatal("page kind %s: %s", qPrintable(m_layout.kind), qPrintable(fault));
    setObjectName(m_layout.kind);
    setWindowTitle(m_layout.caption);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (m_layout.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowIcon(m_layout.pageIcon ? pageIcon() : QIcon());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    if (m_layout.backColor != NoColor)
        applyColour(client, QPalette::Window, m_layout.backColor);
    else
        useDefaultControlBackground(client);
    setCentralWidget(client);
    createMenuBar();

    // First-level controls first, so that every frame exists before its contents.
    QList<QWidget *> created;
    for (const bool inFrame : {false, true}) {
        for (const ControlDef &def : std::as_const(m_layout.controls)) {
            if (def.container.isEmpty() == inFrame)
                continue;
            created << createControl(def, inFrame ? control(def.container) : client);
        }
    }
    // Labels lie beneath frames, picture boxes and buttons.
    for (QWidget *w : std::as_const(created))
        if (qobject_cast<Label *>(w))
            w->lower();
    applyTabOrder(created);

    // The main window lays its menu bar out at the height the bar needs for the window's width.
    const int menuHeight = m_layout.menuBar.isEmpty() ? 0 : menuBar()->heightForWidth(px(m_layout.clientWidth));
    resize(px(m_layout.clientWidth), px(m_layout.clientHeight) + menuHeight);
}

QWidget *Page::clientArea() const
{
    return centralWidget();
}

QWidget *Page::control(const QString &name) const
{
    return m_controls.value(name.toLower());
}

QAction *Page::menuItem(const QString &name) const
{
    return m_items.value(name.toLower());
}

Platform &Page::platform() const
{
    return m_pages.platform();
}

void Page::createMenuBar()
{
    for (const MenuDef &def : std::as_const(m_layout.menuBar)) {
        QMenu *menu = menuBar()->addMenu(def.caption);
        menu->setObjectName(def.name);
        for (const MenuItemDef &item : def.items) {
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            m_items.insert(item.name.toLower(), action);
        }
    }
}

QWidget *Page::createControl(const ControlDef &def, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (def.kind) {
    case Kind::Button:
        w = new CommandButton(def.caption, parent);
        break;
    case Kind::Label: {
        auto *label = new Label(def.caption, def.singleLine, parent);
        if (def.borderStyle == 1) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setMargin(2); // the text stands clear of the line, not against it
        }
        w = label;
        break;
    }
    case Kind::Frame:
        w = new Frame(def.caption, parent);
        break;
    case Kind::PictureBox:
        w = new PictureBox(def.picture, def.borderStyle != 0, true, parent);
        break;
    case Kind::Image:
        w = new PictureBox(def.picture, false, false, parent);
        break;
    }
    w->setObjectName(def.name);
    if (!def.accessibleName.isEmpty())
        w->setAccessibleName(def.accessibleName);
    w->setGeometry(px(def.geo.left), px(def.geo.top), px(def.geo.width), px(def.geo.height));
    w->setFont(fontFor(def.font));
    if (def.foreColor != NoColor)
        applyTextColour(w, def.foreColor);
    if (def.backColor != NoColor) {
        applyColour(w, QPalette::Window, def.backColor);
    } else if (def.kind != Kind::Image) {
        // Frames, picture boxes and labels are opaque in the desktop's default control
        // colour, not in a colour the page sets for itself: on a page of another colour
        // they stand out from it. Images are drawn straight on their container.
        useDefaultControlBackground(w);
    }
    m_controls.insert(def.name.toLower(), w);
    return w;
}

void Page::applyTabOrder(const QList<QWidget *> &created)
{
    // The listed controls first, then the others in layout order; the first control of
    // that order that can take the focus has it when the page opens.
    QList<QWidget *> order;
    for (const QString &name : std::as_const(m_layout.tabOrder))
        order << control(name);
    for (QWidget *w : created)
        if (!order.contains(w))
            order << w;
    QWidget *previous = nullptr;
    for (QWidget *w : std::as_const(order)) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        else
            w->setFocus();
        previous = w;
    }
}

void Page::applyStartPosition()
{
    if (m_layout.start == StartRule::SystemDefault)
        return; // the window manager places it
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The client area's place, with the frame the window manager puts around it accounted for.
    placeTopLevel(this, [start = m_layout.start, design = m_layout.designPlace, size = size(),
                         available](const QMargins &margins) {
        QRect frame(QPoint(), size.grownBy(margins));
        if (start == StartRule::DesignPlace) // the client area's corner at its designed place
            frame.moveTopLeft(QPoint(px(design.x()) - margins.left(), px(design.y()) - margins.top()));
        else // centred on the screen; pages have no owner to centre on
            frame.moveCenter(available.center());
        return clientPosition(frame, margins, available);
    });
}

void Page::setForeColor(const QString &name, Colour colour)
{
    if (QWidget *w = control(name))
        applyTextColour(w, colour);
}

void Page::showPage(const QString &kind)
{
    m_pages.show(kind);
}

void Page::switchTo(const QString &target)
{
    m_pages.switchTo(this, target);
}

void Page::unload()
{
    m_pages.unload(this);
}

void Page::quit()
{
    m_pages.quit(this);
}

void Page::bind(const QString &handler, std::function<void()> fn)
{
    const qsizetype cut = handler.lastIndexOf(QLatin1Char('_'));
    const QString name = handler.left(cut);
    const QString event = handler.mid(cut + 1).toLower();
    // A handler's name is fixed in the program: one that binds to nothing is a mistake
    // in it, found by the first run that builds the page.
    auto fail = [&](const char *why) {
        qFatal("page kind %s: handler %s: %s", qPrintable(m_layout.kind), qPrintable(handler), why);
    };
    if (cut <= 0)
        fail("not of the form Control_Event");

    if (QAction *item = menuItem(name)) {
        if (event != QLatin1String("click"))
            fail("menu items only have Click");
        connect(item, &QAction::triggered, this, [fn] { fn(); });
        return;
    }
    QWidget *w = control(name);
    if (!w)
        fail("no such control");
    if (event == QLatin1String("click")) {
        if (auto *b = qobject_cast<CommandButton *>(w))
            connect(b, &QPushButton::clicked, this, [fn] { fn(); });
        else if (auto *l = qobject_cast<Label *>(w))
            connect(l, &Label::clicked, this, fn);
        else if (auto *p = qobject_cast<PictureBox *>(w)) {
            p->setClickable(true);
            connect(p, &PictureBox::clicked, this, fn);
        } else
            fail("this control has no Click event");
    } else if (event == QLatin1String("mousemove")) {
        auto *l = qobject_cast<Label *>(w);
        if (!l)
            fail("only labels have MouseMove");
        connect(l, &Label::mouseMoved, this, fn);
    } else {
        fail("unknown event");
    }
}

void Page::closeEvent(QCloseEvent *event)
{
    // The close box unloads the page; nothing refuses or delays it.
    event->accept();
    m_pages.unload(this);
}

} // namespace lm
