/*
 * Checks built pages against expected looks in QTest data-driven tests. A test adds the control
 * columns and one row per control; verifyControl then compares that row's control by kind, parent,
 * caption, geometry, font, colours, picture, border and Tab position. Text colour is judged from
 * the label's rendered pixels, not from its palette.
 */
#include "tests/support/layoutcheck.h"

#include "tests/support/harness.h"

#include "frame/controls.h"
#include "frame/look.h"
#include "frame/page.h"

#include <QApplication>
#include <QHash>
#include <QImageReader>
#include <QMenuBar>
#include <QTest>

// Registering ControlLook as a metatype lets it serve as a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(lm::test::ControlLook)

namespace lm::test {

namespace {

// Maps a widget to the kind names used in ControlLook. A widget of any other class gives "?",
// which matches no expected kind.
QString kindOf(const QWidget *w)
{
    if (qobject_cast<const Label *>(w)) return QStringLiteral("Label");
    if (qobject_cast<const CommandButton *>(w)) return QStringLiteral("Button");
    if (qobject_cast<const Frame *>(w)) return QStringLiteral("Frame");
    if (qobject_cast<const PictureBox *>(w))
        // An image is a picture without border that never takes the focus.
        return w->focusPolicy() == Qt::NoFocus ? QStringLiteral("Image") : QStringLiteral("PictureBox");
    return QStringLiteral("?");
}

QString captionOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
    if (auto *f = qobject_cast<const QGroupBox *>(w)) return f->title();
    return {};
}

// The Tab cycle of a page, starting at the control that has the focus when it opens.
QList<QWidget *> tabCycle(Page *page)
{
    // Walks the focus chain once round, starting from the focus widget. It keeps only this
    // window's visible, enabled widgets that take Tab focus, and the contains check drops repeats.
    // With no focus widget the cycle is empty, so every control's position is -1.
    QList<QWidget *> cycle;
    QWidget *start = page->focusWidget();
    if (!start)
        return cycle;
    QWidget *w = start;
    do {
        if (w->window() == page && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page)
            && w->isEnabled() && !cycle.contains(w))
            cycle << w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return cycle;
}

QImage firstFrame(const QString &file)
{
    // QImageReader::read() returns the file's first image, which is the first frame of an animated
    // picture; both sides of the comparison are converted to the same format.
    QImageReader reader(QStringLiteral(ASSETS_DIR "/") + file);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QRect twips(int left, int top, int width, int height)
{
    // Each value is divided by 15 in integers: geo 120, 240, 4575, 615 gives 8, 16, 305, 41.
    return {left / 15, top / 15, width / 15, height / 15};
}

QColor defaultText() { return QApplication::palette().color(QPalette::ButtonText); }
QColor defaultBackground() { return QApplication::palette().color(QPalette::Button); }

void verifyWindow(Page *page, const WindowLook &look)
{
    QVERIFY(page);
    QCOMPARE(page->windowTitle(), look.caption);
    QCOMPARE(page->clientArea()->size(), look.client);
    // A menu bar is required only when the page's layout has one, and the client area must start
    // right under it.
    if (!page->layout().menuBar.isEmpty()) {
        QVERIFY(page->menuBar()->isVisible());
        QCOMPARE(page->clientArea()->y(), page->menuBar()->height());
    }
    QCOMPARE(!page->windowIcon().isNull(), look.icon);
    QCOMPARE(bool(page->windowFlags() & Qt::WindowMaximizeButtonHint), look.maxButton);
}

void useDistinctDesktopColours()
{
    usePlatformLook(); // choosing the style later would bring back the style's colours
    QPalette p = QApplication::palette();
    p.setColor(QPalette::WindowText, QColor(40, 30, 90));
    p.setColor(QPalette::ButtonText, QColor(120, 35, 25));
    p.setColor(QPalette::Window, QColor(230, 225, 205));
    p.setColor(QPalette::Button, QColor(215, 220, 235));
    p.setColor(QPalette::Dark, QColor(95, 110, 100));
    p.setColor(QPalette::Midlight, QColor(245, 240, 225));
    QApplication::setPalette(p);
}

void addControlColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ControlLook>("look");
}

void addControlRow(const char *name, const ControlLook &look)
{
    QTest::newRow(name) << QString::fromLatin1(name) << look;
}

bool typeKey(Page *page, Qt::Key key)
{
    // Activation is tried only when the page is not already the active window. If no widget has
    // the focus, the key goes to the page.
    if (QApplication::activeWindow() != page && !activate(page))
        return false;
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : page, key);
    return true;
}

QString textColourFault(QWidget *label, const QColor &colour)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect inside = label->contentsRect();
    if (auto *l = qobject_cast<QLabel *>(label))
        inside -= QMargins(l->margin(), l->margin(), l->margin(), l->margin());
    // The background is what most of the label shows.
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the background. The search starts from key 0 with its
    // count, which is 0 when that colour is absent.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();

    // How far each pixel lies from the background towards the colour, channel by channel.
    // A blend of the two lies the same share of the way in every channel, give or take the
    // rounding and the gamma of the text's antialiasing; channels in which the colour
    // hardly differs from the background are only held within reach of it.
    const int bg[3] = {qRed(background), qGreen(background), qBlue(background)};
    // Worked case: a white background and black colour give -255 in each channel of to. A grey
    // pixel of 128 has a share of about 0.5 in all three channels and stays in line. A pixel of
    // 128, 100, 128 spreads from 0.50 to 0.61, which is still within 0.18.
    const int to[3] = {colour.red() - bg[0], colour.green() - bg[1], colour.blue() - bg[2]};
    double deepest = 0;
    QRgb deepestPixel = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QRgb p = it.key();
        const int off[3] = {qRed(p) - bg[0], qGreen(p) - bg[1], qBlue(p) - bg[2]};
        double least = 2, most = -1;
        bool offLine = false;
        for (int c = 0; c < 3; ++c) {
            // A channel that differs by less than 24 gives no share. There the pixel may stray
            // from the background by at most the colour's own difference plus 4, and by no more
            // than 4 in the opposite direction.
            if (qAbs(to[c]) < 24) {
                offLine |= qAbs(off[c]) > qAbs(to[c]) + 4 || (off[c] * to[c] < 0 && qAbs(off[c]) > 4);
                continue;
            }
            const double share = double(off[c]) / to[c];
            least = qMin(least, share);
            most = qMax(most, share);
        }
        // most stays -1 when all three channels were skipped. In that case no share check is made,
        // deepest stays 0, and the text is reported as no deeper.
        if (most >= 0)
            offLine |= least < -0.05 || most > 1.05 || most - least > 0.18;
        if (offLine)
            return QStringLiteral("%1 pixels of %2 on %3").arg(it.value()).arg(QColor(p).name(), QColor(background).name());
        if (most >= 0 && least > deepest) {
            deepest = least;
            deepestPixel = p;
        }
    }
    if (deepest < 0.8)
        return QStringLiteral("the text is no deeper than %1 on %2").arg(QColor(deepestPixel).name(), QColor(background).name());
    return {};
}

QColor shownBackground(const QWidget *w)
{
    while (!w->autoFillBackground() && !w->isWindow())
        w = w->parentWidget();
    return w->palette().color(w->backgroundRole());
}

void verifyControl(Page *page)
{
    QFETCH(QString, name);
    QFETCH(ControlLook, look);

    QWidget *w = page->control(name);
    QVERIFY2(w, qPrintable("no control " + name));
    QCOMPARE(w->objectName(), name);
    QCOMPARE(kindOf(w), look.kind);
    // An empty container means the client area, and the control must be a direct child of its
    // container.
    QWidget *container = look.container.isEmpty() ? page->clientArea() : page->control(look.container);
    QVERIFY(container);
    QCOMPARE(w->parentWidget(), container);
    QCOMPARE(captionOf(w), look.caption);
    QCOMPARE(w->geometry(), look.rect);
    QVERIFY(w->isVisible());

    // A comic font must also have normal weight and no italic, underline or strike-out. Otherwise
    // only the family and point size of the default control font are compared.
    if (look.comicPoints > 0) {
        QCOMPARE(w->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(w->font().pointSizeF(), look.comicPoints);
        QCOMPARE(w->font().weight(), QFont::Normal);
        QVERIFY(!w->font().italic() && !w->font().underline() && !w->font().strikeOut());
    } else {
        QCOMPARE(w->font().family(), defaultControlFont().family());
        QCOMPARE(w->font().pointSizeF(), defaultControlFont().pointSizeF());
    }

    if (look.text.isValid()) {
        const QString fault = textColourFault(w, look.text);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 is not drawn in %2: %3").arg(name, look.text.name(), fault)));
    }
    if (look.background.isValid())
        QCOMPARE(shownBackground(w), look.background);

    if (auto *label = qobject_cast<QLabel *>(w)) {
        QCOMPARE(label->wordWrap(), look.wraps);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    // For a control that is not a PictureBox the pixmap stays null, so an expected asset makes the
    // size comparison fail.
    if (!look.asset.isEmpty()) {
        QPixmap picture;
        if (auto *box = qobject_cast<PictureBox *>(w))
            picture = box->picture();
        QCOMPARE(picture.size(), look.pictureSize);
        QVERIFY2(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == firstFrame(look.asset),
                 qPrintable(name + " does not show " + look.asset));
    }
    if (auto *box = qobject_cast<PictureBox *>(w); box && look.kind == QLatin1String("PictureBox"))
        QCOMPARE(box->frameWidth(), look.border);

    const QList<QWidget *> cycle = tabCycle(page);
    QCOMPARE(cycle.indexOf(w), look.tabStop);
    // A control outside the Tab cycle must also refuse Tab focus; being skipped because it is
    // hidden or disabled is not enough.
    if (look.tabStop < 0)
        QVERIFY(!(w->focusPolicy() & Qt::TabFocus));
}

} // namespace lm::test
