#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A page's designed layout as plain data: the window settings and a table of controls,
// with places and sizes in twips. One generic builder (Page) turns any layout into widgets.
namespace lm {

constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }

// Colours in the designer's notation: 0x00BBGGRR for a plain colour, 0x800000nn for the
// system colour with index nn. NoColor leaves the platform's default.
using Colour = quint32;
constexpr Colour NoColor = 0xFFFFFFFFu;

enum class Kind { Button, Label, Frame, PictureBox, Image };

struct Geometry {
    int left = 0, top = 0, width = 0, height = 0; // twips
};

struct FontDef {
    QString family;      // empty: the platform's default control font
    double points = 0;
};

inline const FontDef ComicSans12{QStringLiteral("Comic Sans MS"), 12};
inline const FontDef ComicSans975{QStringLiteral("Comic Sans MS"), 9.75};

struct ControlDef {
    QString name;
    Kind kind = Kind::Label;
    QString caption = {};     // text of buttons, labels and frames ("&" marks the access key)
    Geometry geo = {};
    QString container = {};   // name of the frame holding the control; empty: client area
    FontDef font = {};
    Colour foreColor = NoColor;
    Colour backColor = NoColor;
    int borderStyle = -1;     // -1: the kind's default; 0: none; 1: fixed single
    QString picture = {};     // Qt resource path of a picture box's or image's picture
    bool singleLine = false;  // hyperlink labels: one line, cut at the label's edge
    QString accessibleName = {}; // pictures: what screen readers call them
};

struct MenuItemDef {
    QString name;
    QString caption;
};

struct MenuDef {
    QString name;
    QString caption;
    QList<MenuItemDef> items;
};

enum class StartRule {
    DesignPlace = 0,  // the client area's top-left corner at designPlace (twips on the screen)
    CentreOwner = 1,  // pages are shown without owner, so this centres on the screen too
    CentreScreen = 2,
    SystemDefault = 3,
};

struct PageLayout {
    QString kind;
    QString caption;
    int clientWidth = 0, clientHeight = 0; // twips, below the menu bar
    StartRule start = StartRule::CentreScreen;
    QPoint designPlace = {};               // twips, only for StartRule::DesignPlace
    bool pageIcon = false;
    bool maxButton = false;
    Colour backColor = NoColor;
    QList<MenuDef> menuBar = {};
    QList<ControlDef> controls;
    QStringList tabOrder = {};             // controls in tab-index order; the rest follow
};

} // namespace lm
