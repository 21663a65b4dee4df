#include "frame/look.h"

#include <QApplication>
#include <QPalette>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QWidget>

namespace lm {

QFont defaultControlFont()
{
    // The layouts were drawn for a small sans serif whose texts fill their labels almost
    // to the pixel. Liberation Sans at 7.5 points (10 pixels at 96 dots an inch) is the
    // size at which every text of every page fits its control with a pixel or two to
    // spare. Glyphs are snapped to the pixel grid vertically only: the widths stay those
    // of the font's design whatever the desktop's hinting setting, so what fits here fits
    // on every desktop.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.5);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont fontFor(const FontDef &def)
{
    if (def.family.isEmpty())
        return defaultControlFont();
    QFont font(def.family);
    font.setPointSizeF(def.points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QColor colourFor(Colour c, const QPalette &palette)
{
    if ((c & 0xFF000000u) == 0x80000000u) {
        // The four system colours the pages use, taken from the desktop's palette.
        switch (c & 0xFFu) {
        case 0:  return palette.color(QPalette::Midlight);    // scroll bars
        case 7:  return palette.color(QPalette::WindowText);  // menu text
        case 10: return palette.color(QPalette::Button);      // active window border
        case 12: return palette.color(QPalette::Dark);        // application workspace
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void useDefaultControlBackground(QWidget *w)
{
    w->setBackgroundRole(QPalette::Button);
    w->setAutoFillBackground(true);
}

void applyPlatformLook(QApplication &app)
{
    // The classic style: a frame's caption stands on its top line, as the layouts place
    // their contents below it, and every control is drawn with lines and fills rather than
    // cached bitmaps, so that a printed sheet stays sharp.
    app.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Debian has no "Comic Sans MS"; Comic Neue stands in for it under that name.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    app.setFont(defaultControlFont());
    // Qt keeps pictures of what it has drawn, and on X the keys of a new page's controls
    // never repeat those of the page it replaces: a small cache keeps that from adding up
    // to megabytes over a long session. Set once the application exists, since building
    // it resets the cache's settings.
    QPixmapCache::setCacheLimit(256); // KiB
}

} // namespace lm
