#include "look.h"

#include "memory.h"

#include <QApplication>
#include <QPalette>

namespace lm {

QFont defaultControlFont()
{
    // A narrow sans serif at 8 points: the layouts were drawn for a font of this size and
    // width, so the texts fit in their designed labels and buttons.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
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

void applyPlatformLook(QApplication &app)
{
    // Debian has no "Comic Sans MS"; Comic Neue stands in for it under that name.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    app.setFont(defaultControlFont());
    limitStyleCache();
}

} // namespace lm
