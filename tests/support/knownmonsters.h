#pragma once

#include "catalogue/monsterrecord.h"

#include <span>

// Sixteen monster records whose every field is known in advance, written out here apart
// from the catalogue, so that a slip in the catalogue's data shows up in the tests that
// compare against them: the first and last monsters, the odd page kind names, the
// captions that differ from the title, the widest labels and both focus orders.
namespace lm::test {

struct KnownMonster {
    int number;
    const char *pageKind;
    const char *title;
    const char *windowCaption;   // nullptr: the title
    const char *listCaption;     // nullptr: the title
    const char *height;
    const char *weight;
    const char *category;
    int descriptionLength;       // characters
    const char *description;     // nullptr: only its length is known
    int pictureWidth, pictureHeight;          // pixels
    int boxLeft, boxTop, boxWidth, boxHeight; // picture box, twips
    int weightWidth, categoryWidth;           // twips
    FocusOrder focus;
    bool maxButton;

    const char *window() const { return windowCaption ? windowCaption : title; }
    const char *list() const { return listCaption ? listCaption : title; }
};

std::span<const KnownMonster> knownMonsters();
// The known record of that number; nullptr for the others.
const KnownMonster *knownMonster(int number);

} // namespace lm::test
