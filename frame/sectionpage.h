#pragma once

#include "frame/page.h"

namespace lm {

// One section page's copy of the section menu bar: "&Fichier" (quit), "&Menu" (five
// navigation items) and "&?" (the about box). The defaults are the names and captions that
// most pages use; each page states where its copy differs. Each navigation item switches
// to its page, except the item standing for the page itself, which does nothing.
struct SectionBar {
    QString fichier = "Fichier", quitter = "Quitter", menu = "Menu";
    QString index = "Index", pokedex = "Pokedex";
    QString third = "Astuces", thirdCaption = "&Astuces";
    QString fourth = "Evolution", fourthCaption = "&Evolution", fourthTarget = "frmevo";
    QString fifth = "Liens", fifthCaption = "&Liens";
    QString about = "cop", aboutCaption = "A p&ropos ...";
};

// A page that carries the section menu bar, with the bar's handlers bound. It opens as
// every section page does, centred on the screen with the page icon, and, unless its
// layout gives another, with the section pages' client size.
class SectionPage : public Page {
    Q_OBJECT
public:
    SectionPage(Pages &pages, PageLayout layout, const SectionBar &bar = {});
};

} // namespace lm
