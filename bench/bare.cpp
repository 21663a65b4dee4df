// The start-up baseline: an empty top-level window with the start-up page's client size
// (10260 x 4875 twips at 15 twips a pixel) and nothing else. With --text it also shows one
// line of text, so that the second baseline pays what any window with text pays at start
// (the font configuration being read, glyphs drawn).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Le Marvolin Off Line !"));
    window.resize(684, 325);
    if (argc > 1 && !std::strcmp(argv[1], "--text")) {
        auto *line = new QLabel(QStringLiteral("Le Marvolin Off Line !"), &window);
        line->move(184, 16);
    }
    window.show();
    return app.exec();
}
