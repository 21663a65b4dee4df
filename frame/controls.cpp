#include "controls.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace lm {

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

namespace {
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
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // movements without a pressed button reach the page too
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

PictureBox::PictureBox(const QString &picture, bool border, QWidget *parent)
    : QFrame(parent), m_picture(loadPicture(picture))
{
    if (border) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // always 2 pixels wide
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setFocusPolicy(Qt::StrongFocus);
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

Image::Image(const QString &picture, QWidget *parent)
    : QWidget(parent), m_picture(loadPicture(picture))
{
    setFocusPolicy(Qt::NoFocus);
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // autoDefault lets Enter press the focused button; outside dialogs Qt makes no
    // button the default one, so Enter does nothing when no button has the focus.
    setAutoDefault(true);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

Frame::Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

} // namespace lm
