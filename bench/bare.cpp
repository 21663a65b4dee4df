// The start-up baseline: an empty top-level window with the start-up page's client size
// (10260 x 4875 twips at 15 twips a pixel) and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Le Marvolin Off Line !"));
    window.resize(684, 325);
    window.show();
    return app.exec();
}
