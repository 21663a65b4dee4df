#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The control kinds that pages are built from. Each reports the events that handlers use.
namespace lm {

// Loads the first frame of a picture resource (an animated GIF shows as a still image).
QPixmap loadPicture(const QString &resource);

// Static text, top-left aligned and wrapped at word boundaries; never takes the focus.
// A single-line label (a hyperlink label) is cut at its edge instead of wrapping.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString &text, bool singleLine, QWidget *parent);
signals:
    void clicked();
    void mouseMoved();
protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A picture drawn at its own size from the top-left corner of the inside, clipped to the
// box, inside a 2-pixel sunken border unless the border is switched off. Takes the
// keyboard focus without showing a focus mark.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const QString &picture, bool border, QWidget *parent);
    const QPixmap &picture() const { return m_picture; }
signals:
    void clicked();
protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
private:
    QPixmap m_picture;
};

// A picture without border at its own size; never takes the focus. Transparent pixels
// show the page behind it.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(const QString &picture, QWidget *parent);
    const QPixmap &picture() const { return m_picture; }
signals:
    void clicked();
protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
private:
    QPixmap m_picture;
};

// A push button: Enter or Space presses it while it has the focus; it never becomes a
// window's default button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);
};

// A captioned group box; its children are placed from its own top-left corner.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(const QString &caption, QWidget *parent);
};

} // namespace lm
