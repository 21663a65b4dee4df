#pragma once

#include "frame/layout.h"

#include <QColor>
#include <QFont>

class QApplication;
class QPalette;

namespace lm {

// The platform's default font for buttons, frames and labels without a font of their own.
QFont defaultControlFont();

// The font a layout asks for; an empty family means the default control font.
QFont fontFor(const FontDef &def);

// Resolves a colour in the designer's notation against the running desktop's palette.
QColor colourFor(Colour c, const QPalette &palette);

// Sets up the application-wide look: default font, the "Comic Sans MS" substitute, and a
// small cache for the style's drawings.
void applyPlatformLook(QApplication &app);

} // namespace lm
