#pragma once

#include <span>

namespace lm {

// Which control of a monster sheet has the focus first, and the Tab order after it.
enum class FocusOrder {
    PictureFirst, // picture box, "Imprimer", "Fermer"
    CloseFirst,   // "Fermer", "Imprimer", picture box
};

// The fixed data of one catalogued monster. Texts are UTF-8 and shown exactly as
// stored; sizes and places are in twips (15 per pixel) unless said otherwise.
struct MonsterRecord {
    int number;                 // 1..62, 150, 151
    const char *pageKind;       // "pok1", "Pok28", "pok150", ...
    const char *title;          // "#01 Bulbizarre"
    const char *windowCaption;  // equal to title except #35 and #60
    const char *listCaption;    // equal to title except #29, #32, #36, #59
    const char *height;         // "0.7 m"
    const char *weight;         // "6.9 Kg"
    const char *category;       // "Graine"
    const char *description;    // one or two French sentences, 64..103 characters
    const char *picture;        // Qt resource path of the JPEG, ":/monsters/001.jpg"
    int pictureWidth;           // pixels
    int pictureHeight;          // pixels
    int boxLeft, boxTop, boxWidth, boxHeight; // picture box place in the client area
    int titleWidth;             // title label width
    int weightWidth;            // weight label width
    int categoryWidth;          // category label width
    bool accessKeys;            // "&Imprimer" / "&Fermer" captions (#25 to #53)
    FocusOrder focus;
    bool maxButton;             // the sheet's window has a maximise box (all but #60)
};

// The 64 records in number order.
std::span<const MonsterRecord> monsterCatalogue();

} // namespace lm
