#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QWidget;

namespace lm {
class Page;
}

// One data table per page, one row per control, checked against the page as built.
namespace lm::test {

// What the user sees of one control. Places are in pixels relative to the container.
struct ControlLook {
    QString kind = {};       // "Label", "Button", "Frame", "PictureBox", "Image"
    QString container = {};  // frame holding it; empty: the client area
    QString caption = {};    // as designed, "&" and "&&" included
    QRect rect = {};
    double comicPoints = 0;  // "Comic Sans MS" at this size; 0: the default control font
    QColor text = {};        // invalid: not checked (pictures, frames, buttons)
    QColor background = {};  // what shows behind the control; invalid: not checked
    bool wraps = false;      // labels: wrapped at word boundaries, or one cut line
    QString asset = {};      // pictures: the asset file shown (first frame)
    QSize pictureSize = {};  // pictures: its pixel size
    int border = -1;         // picture boxes: border width in pixels
    int tabStop = -1;        // position in the Tab cycle, 0 having the focus at opening; -1: never
};

// A place and size from the designer's twips, 15 to the pixel.
QRect twips(int left, int top, int width, int height);
// The desktop's colours for the text of a label and for the background of a control
// without colours of their own: a label's text and background are those of a push button.
QColor defaultText();
QColor defaultBackground();

// What the user sees of a page's window: caption, client area below any menu bar, icon in
// the caption bar or none, maximise box or none.
struct WindowLook {
    QString caption;
    QSize client;
    bool icon = true;
    bool maxButton = false;
};
// Checks the page's window (QTest failures return; check QTest::currentTestFailed()).
void verifyWindow(Page *page, const WindowLook &look);

// A desktop colour scheme in which every role differs from the fixed colours of the
// layouts, so that a control showing a default colour cannot pass for a designed one.
void useDistinctDesktopColours();

void addControlColumns();
void addControlRow(const char *name, const ControlLook &look);
// Checks the current row's control on the page (QFETCH inside; QTest failures return).
void verifyControl(Page *page);

// Makes the page the active window and types the key into the widget that has the focus;
// false if the window could not be activated.
bool typeKey(Page *page, Qt::Key key);

// Reads a label's own drawing, inside its border: empty when its text is drawn in that
// colour, else what is drawn instead. Every pixel must be the label's background, the
// colour, or a blend of the two (the edges of antialiased strokes), and the strokes must
// reach the colour: at the small default font no pixel is covered whole, so four fifths
// of the way from the background is enough.
QString textColourFault(QWidget *label, const QColor &colour);

// The colour that shows behind a widget: its own if it fills its background, else that
// of the nearest ancestor that does, or of its window.
QColor shownBackground(const QWidget *w);

} // namespace lm::test
