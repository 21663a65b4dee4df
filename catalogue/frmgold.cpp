/*
 * Defines the Gold/Silver notice page: a fixed layout of two Comic Sans labels and a "Retour"
 * button, plus a SectionPage subclass that binds that button's click to a switch to the frmMenu
 * page. Registration hands Pages the layout together with a factory that creates the page object.
 */
#include "catalogue/cataloguekinds.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"

namespace lm {

namespace {

PageLayout goldLayout()
{
    return {
        .kind = "frmgold",
        .caption = "Le Marvolin Off Line",
        .controls = {
            {.name = "Label1", .kind = Kind::Label,
             .caption = "Vous trouverez le Pokedex de la version gold dans la prochaine version "
                        "du Marvolin Off Line.",
             .geo = {1200, 1440, 7455, 735}, .font = ComicSans12},
            {.name = "Label2", .kind = Kind::Label, .caption = "Merci de votre compréhension.",
             .geo = {3240, 2280, 5535, 495}, .font = ComicSans12},
            {.name = "Command1", .kind = Kind::Button, .caption = "Retour",
             .geo = {4680, 3240, 975, 375}},
        },
    };
}

// The Gold/Silver notice: that Pokédex comes in a later version; "Retour" goes to the
// main menu.
class frmgold : public SectionPage {
public:
    // Passes a section bar whose third and fifth entries differ from SectionBar's defaults;
    // goldLayout() is called again here, giving the page a fresh copy of the layout that was
    // registered.
    explicit frmgold(Pages &pages) : SectionPage(pages, goldLayout(), {.third = "Astuce", .thirdCaption = "&Astuce", .fifth = "liens"})
    {
        bind("Command1_Click", [this] { switchTo("frmMenu"); });
    }
};

} // namespace

void registerGoldNotice(Pages &pages)
{
    pages.registerKind(PageGroup::Section, goldLayout(), [](Pages &p) { return new frmgold(p); });
}

} // namespace lm
