// How every page is drawn, checked over all page kinds in the program's own style and
// fonts: what a frame holds lies inside the frame's lines and below its caption, every
// text fits its control and is drawn in its colour, and every control a user can click or
// focus has a name and a fitting role for screen readers.
#include "tests/support/harness.h"
#include "tests/support/layoutcheck.h"

#include "frame/controls.h"
#include "frame/look.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QTest>

using namespace lm;
using namespace lm::test;

namespace {

// The controls of a freshly shown page of that kind, in layout order.
QList<QWidget *> controlsOf(Program &prog, const QString &kind)
{
    QList<QWidget *> controls;
    Page *page = prog.show(kind);
    if (!page)
        qFatal("no page %s", qPrintable(kind));
    for (const ControlDef &def : page->layout().controls)
        controls << controlOf(page, def.name);
    return controls;
}

// Where a text does not fit its control: a word wider than the label, more lines than its
// height shows, a caption wider than its button or frame. Empty when it fits.
QString misfit(QWidget *w)
{
    const QFontMetrics fm(w->font());
    if (auto *label = qobject_cast<Label *>(w)) {
        const int margin = label->margin();
        const QRect inside = label->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
        if (!label->wordWrap()) {
            // One line: a web address. Those fixed at build time may be longer than their
            // label, which then cuts them at its edge; the default ones fit.
#ifdef MARVOLIN_DEFAULT_ADDRESSES
            const bool wholeLine = true;
#else
            const bool wholeLine = false;
#endif
            if ((wholeLine && fm.horizontalAdvance(label->text()) > inside.width()) || fm.height() > inside.height())
                return QStringLiteral("one line needs %1 x %2")
                    .arg(fm.horizontalAdvance(label->text())).arg(fm.height());
            return {};
        }
        for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > inside.width())
                return QStringLiteral("\"%1\" needs %2 px").arg(word).arg(fm.horizontalAdvance(word));
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            return QStringLiteral("needs %1 px of height").arg(needed);
        return {};
    }
    if (auto *button = qobject_cast<CommandButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        if (text.width() > inside.width() || text.height() > inside.height())
            return QStringLiteral("caption needs %1 x %2 in %3 x %4")
                .arg(text.width()).arg(text.height()).arg(inside.width()).arg(inside.height());
        return {};
    }
    if (auto *frame = qobject_cast<Frame *>(w)) {
        // The caption stands on the top line between two short stretches of it.
        const int width = fm.size(Qt::TextShowMnemonic, frame->title()).width() + 2 * 8;
        if (width > frame->width())
            return QStringLiteral("caption needs %1 px").arg(width);
    }
    return {};
}

// The colour a widget paints most, drawn without its children over a colour no page uses: a widget
// that leaves its background unpainted shows that colour.
QRgb paintedColour(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return most;
}

// A desktop whose colours all differ from each other and from the layouts' own, for as
// long as it lives; the desktop's colours come back after it.
class DistinctDesktop {
public:
    DistinctDesktop() { useDistinctDesktopColours(); }
    ~DistinctDesktop() { QApplication::setPalette(m_desktop); }
    Q_DISABLE_COPY_MOVE(DistinctDesktop)
private:
    const QPalette m_desktop = QApplication::palette();
};

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { usePlatformLook(); }
    void everyPage_data();
    void framesHoldTheirControlsBelowTheCaption();
    void framesHoldTheirControlsBelowTheCaption_data() { everyPage_data(); }
    void textsFitTheirControls();
    void textsFitTheirControls_data() { everyPage_data(); }
    void controlsAreNamedForScreenReaders();
    void controlsAreNamedForScreenReaders_data() { everyPage_data(); }
    void controlsWithoutColourShowTheButtonFace();
    void controlsWithoutColourShowTheButtonFace_data() { everyPage_data(); }
    void labelsDrawTheirTextColour();
    void labelsDrawTheirTextColour_data() { everyPage_data(); }
    void hyperlinkLabelsTurnBlue_data();
    void hyperlinkLabelsTurnBlue();
};

void TestDrawing::everyPage_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : Program().pages->kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestDrawing::framesHoldTheirControlsBelowTheCaption()
{
    QFETCH(QString, kind);
    Program prog;
    for (QWidget *w : controlsOf(prog, kind)) {
        auto *frame = qobject_cast<Frame *>(w->parentWidget());
        if (!frame)
            continue;
        // A group box's contents rectangle is what the style leaves inside its lines and
        // below its caption.
        QVERIFY2(frame->contentsRect().contains(w->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves %6's inside %7,%8 %9x%10")
                                .arg(w->objectName()).arg(w->x()).arg(w->y()).arg(w->width())
                                .arg(w->height()).arg(frame->objectName())
                                .arg(frame->contentsRect().x()).arg(frame->contentsRect().y())
                                .arg(frame->contentsRect().width()).arg(frame->contentsRect().height())));
    }
}

void TestDrawing::textsFitTheirControls()
{
    QFETCH(QString, kind);
    Program prog;
    for (QWidget *w : controlsOf(prog, kind)) {
        const QString why = misfit(w);
        QVERIFY2(why.isEmpty(), qPrintable(w->objectName() + ": " + why));
    }
}

void TestDrawing::controlsAreNamedForScreenReaders()
{
    QFETCH(QString, kind);
    Program prog;
    for (QWidget *w : controlsOf(prog, kind)) {
        auto *picture = qobject_cast<PictureBox *>(w);
        const bool clickable = picture ? picture->isClickable() : qobject_cast<CommandButton *>(w) != nullptr;
        if (!clickable && w->focusPolicy() == Qt::NoFocus && !qobject_cast<Label *>(w))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName() + " has no name"));
        if (auto *frame = qobject_cast<Frame *>(w->parentWidget()); frame && picture)
            QVERIFY2(name != frame->title(), qPrintable(w->objectName() + " borrows its frame's caption"));
        if (picture) {
            QCOMPARE(accessible->role(), clickable ? QAccessible::Button : QAccessible::Graphic);
            QCOMPARE(accessible->actionInterface() != nullptr, clickable);
        }
    }
}

// Under a desktop whose window and button colours differ, every label and frame without a
// colour of its own paints the face colour of a push button on that page, so it stands out
// from a page of another colour and shows no rectangle on a page of the default one.
void TestDrawing::controlsWithoutColourShowTheButtonFace()
{
    QFETCH(QString, kind);
    const DistinctDesktop distinct;

    Program prog;
    Page *page = prog.show(kind);
    QVERIFY(page);
    CommandButton probe(QString(), page->clientArea());
    probe.setGeometry(0, 0, 75, 25);
    probe.show();
    const QRgb face = paintedColour(&probe);
    QCOMPARE(QColor(face), QApplication::palette().color(QPalette::Button));
    if (page->layout().backColor == NoColor)
        QCOMPARE(QColor(paintedColour(page->clientArea())), QColor(face));

    for (const ControlDef &def : page->layout().controls) {
        if (def.backColor != NoColor || (def.kind != Kind::Label && def.kind != Kind::Frame))
            continue;
        const QColor painted(paintedColour(controlOf(page, def.name)));
        QVERIFY2(painted == QColor(face), qPrintable(QStringLiteral("%1 paints %2, a button %3")
                                                         .arg(def.name, painted.name(), QColor(face).name())));
    }
}

// Under a desktop whose text colours all differ, every label draws its text in its
// designed colour, and a label without one in the desktop's colour for label text.
void TestDrawing::labelsDrawTheirTextColour()
{
    QFETCH(QString, kind);
    const DistinctDesktop distinct;

    Program prog;
    Page *page = prog.show(kind);
    QVERIFY(page);
    QStringList faults;
    for (const ControlDef &def : page->layout().controls) {
        if (def.kind != Kind::Label)
            continue;
        const QColor expected = def.foreColor != NoColor ? colourFor(def.foreColor, QApplication::palette())
                                                         : defaultText();
        if (const QString fault = textColourFault(controlOf(page, def.name), expected); !fault.isEmpty())
            faults << QStringLiteral("%1 is not drawn in %2: %3").arg(def.name, expected.name(), fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestDrawing::hyperlinkLabelsTurnBlue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("frmMenu Label2") << "frmMenu" << "Label2";
    QTest::newRow("frmlien label4") << "frmlien" << "label4";
    QTest::newRow("frmlien Label2") << "frmlien" << "Label2";
    QTest::newRow("frmlien Label3") << "frmlien" << "Label3";
}

// A hyperlink label draws its address in the label text colour until the pointer moves
// over it, and in pure blue from then on.
void TestDrawing::hyperlinkLabelsTurnBlue()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    const DistinctDesktop distinct;

    Program prog;
    Page *page = prog.show(kind);
    QVERIFY(page);
    QWidget *w = controlOf(page, label);
    QCOMPARE(textColourFault(w, defaultText()), QString());
    moveOver(w);
    QCOMPARE(textColourFault(w, QColor(0x00, 0x00, 0xFF)), QString());
}

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
