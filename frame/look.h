#pragma once

#include "frame/layout.h"

#include <QColor>
#include <QFont>

class QApplication;
class QPalette;
class QWidget;

namespace lm {

// The platform's default font for buttons, frames and labels without a font of their own.
QFont defaultControlFont();

// The font a layout asks for; an empty family means the default control font.
QFont fontFor(const FontDef &def);

// Resolves a colour in the designer's notation against the running desktop's palette.
QColor colourFor(Colour c, const QPalette &palette);

// Paints the widget's background in the desktop's default control colour: the face of a
// push button, which pages, frames, picture boxes and labels without a colour of their own
// share with the buttons, so that none of them shows a rectangle of another shade. It
// follows the desktop's palette.
void useDefaultControlBackground(QWidget *w);

// Sets up the application-wide look: default font, the "Comic Sans MS" substitute, and a
// small cache for the style's drawings.
void applyPlatformLook(QApplication &app);

} // namespace lm
