#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The control kinds that pages are built from. Each reports the events that handlers use.
namespace lm {

// Static text, top-left aligned and wrapped at word boundaries; never takes the focus.
// A single-line label (a hyperlink label) is cut at its edge instead of wrapping. Its
// text colour is the ButtonText role of its palette, whatever its background.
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
// control. A picture box has a 2-pixel sunken border unless it is switched off, and takes
// the keyboard focus without showing a focus mark; an image (focusable false) has no
// border and never takes the focus.
// Screen readers see a picture with a Click handler as a button and any other as a
// graphic, under its accessible name.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const QString &picture, bool border, bool focusable, QWidget *parent);
    const QPixmap &picture() const { return m_picture; }
    // Set when a handler takes the picture's Click.
    void setClickable(bool clickable) { m_clickable = clickable; }
    bool isClickable() const { return m_clickable; }
signals:
    void clicked();
protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
private:
    QPixmap m_picture;
    bool m_clickable = false;
};

// A push button: Enter or Space presses it while it has the focus, and Alt with the
// letter marked in its caption presses it at once; it never becomes a window's default
// button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);
protected:
    bool event(QEvent *event) override;
};

// A captioned group box; its children are placed from its own top-left corner.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(const QString &caption, QWidget *parent);
};

} // namespace lm
