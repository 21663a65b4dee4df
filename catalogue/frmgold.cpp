#include "pages.h"
#include "sectionpage.h"

namespace lm {

namespace {

PageLayout goldLayout()
{
    return {
        .kind = "frmgold",
        .caption = "Le Marvolin Off Line",
        .clientWidth = 10260, .clientHeight = 4875,
        .start = StartRule::CentreScreen,
        .pageIcon = true,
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
    explicit frmgold(Pages &pages) : SectionPage(pages, goldLayout())
    {
        bind("Command1_Click", [this] { this->pages().switchTo(this, "frmMenu"); });
    }
};

} // namespace

void registerGoldNotice(Pages &pages)
{
    pages.registerKind("frmgold", [](Pages &p) -> Page * { return new frmgold(p); });
}

} // namespace lm
