#include "frame/controls.h"

#include <QAccessibleWidget>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace lm {

namespace {

// Loads the first frame of a picture resource (an animated GIF shows as a still image).
QPixmap loadPicture(const QString &resource)
{
    if (resource.isEmpty())
        return {};
    QImageReader reader(resource); // reads the first frame only
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("cannot read picture %s: %s", qPrintable(resource),
                 qPrintable(reader.errorString()));
    return QPixmap::fromImage(image);
}

bool releasedInside(QWidget *w, QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && w->rect().contains(event->position().toPoint());
}

} // namespace

Label::Label(const QString &text, bool singleLine, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(!singleLine);
    setIndent(0); // no indent of its own: a bordered label keeps its text off the line by its margin
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // movements without a pressed button reach the page too
    // The text is drawn in the desktop's text colour for the face of a button, the
    // background labels share with buttons, and in that role whatever background the
    // label fills itself with: Qt would otherwise pick the text role after the background
    // role, and a text colour set in another role would never show.
    setForegroundRole(QPalette::ButtonText);
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

namespace {

// What screen readers are told of a picture: a button they can press when the picture has
// a Click handler, a still graphic otherwise.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureBox *box) : QAccessibleWidget(box) {}

    QAccessible::Role role() const override
    {
        return box()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && !box()->isClickable())
            return nullptr;
        return QAccessibleWidget::interface_cast(type);
    }
    QStringList actionNames() const override
    {
        return box()->isClickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && box()->isClickable())
            emit box()->clicked();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

QAccessibleInterface *pictureAccessible(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<PictureBox *>(object))
        return new PictureAccessible(box);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(const QString &picture, bool border, bool focusable, QWidget *parent)
    : QFrame(parent), m_picture(loadPicture(picture))
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFrameStyle(border ? QFrame::WinPanel | QFrame::Sunken // always 2 pixels wide
                         : QFrame::NoFrame);
    setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.drawPixmap(inside.topLeft(), m_picture);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // autoDefault lets Enter press the focused button; outside dialogs Qt makes no
    // button the default one, so Enter does nothing when no button has the focus.
    setAutoDefault(true);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

bool CommandButton::event(QEvent *event)
{
    // Qt answers a button's access key with animateClick(), which shows the button down
    // for 100 ms and only then clicks. The click comes with the key here, as it does with
    // Enter or a mouse click. A letter that several buttons of the window share still
    // moves the focus among them, as Qt does.
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcutEvent = static_cast<QShortcutEvent *>(event);
        if (shortcutEvent->key() == shortcut() && !shortcutEvent->isAmbiguous()) {
            // An access key held down presses its button once, as Space does: the
            // keyboard's repeats of it no longer reach the button.
            setShortcutAutoRepeat(shortcutEvent->shortcutId(), false);
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

Frame::Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

} // namespace lm
