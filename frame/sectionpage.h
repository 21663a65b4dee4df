#pragma once

#include "page.h"

namespace lm {

// The menu bar that the ten section pages carry: "&Fichier" (quit), "&Menu" (five
// navigation items) and "&?" (the about box). Each page has its own copy with its own
// item names and captions; the item standing for the page itself has no handler.
QList<MenuDef> sectionMenuBar(const QString &kind);

struct SectionHandler {
    QString handler; // e.g. "astuces_Click"
    QString target;  // page kind it switches to; "frmcopi" shows the about box; empty: quit
};
QList<SectionHandler> sectionHandlers(const QString &kind);

// A page that carries the section menu bar, with the bar's handlers bound.
class SectionPage : public Page {
    Q_OBJECT
public:
    SectionPage(Pages &pages, PageLayout layout);
};

} // namespace lm
