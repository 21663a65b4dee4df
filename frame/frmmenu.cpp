/*
 * Defines the main menu: four images that switch to the Pokedex, tips, links and evolutions pages,
 * and a single-line label that works as a hyperlink to the site. Each switch shows the target page
 * first and unloads the menu only if that succeeded. The label opens the address through the
 * page's platform and turns blue once the mouse moves over it.
 */
#include "frame/framekinds.h"

#include "frame/hyperlink.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"
#include "frame/settings.h"

namespace lm {

namespace {

PageLayout menuLayout()
{
    // Images have no border and never take the focus, so no control here gets the focus when the
    // page opens. Binding a Click makes an image clickable, and screen readers then report it as a
    // button under its accessible name.
    return {
        .kind = "frmMenu",
        .caption = "Le Marvolin Off Line !",
        .controls = {
            {.name = "Image4", .kind = Kind::Image, .geo = {3720, 120, 3000, 750},
             .picture = ":/menu_title.gif", .accessibleName = "Le Marvolin Off Line !"},
            {.name = "Label1", .kind = Kind::Label, .caption = "Faites votre choix :",
             .geo = {360, 360, 2415, 495}, .font = ComicSans12},
            {.name = "Image6", .kind = Kind::Image, .geo = {4320, 1080, 1770, 3000},
             .picture = ":/menu_character.gif", .accessibleName = "Un dresseur et sa Pokeball"},
            {.name = "Image1", .kind = Kind::Image, .geo = {960, 1200, 1950, 525},
             .picture = ":/btn_pokedex.gif", .accessibleName = "Pokedex"},
            {.name = "Image2", .kind = Kind::Image, .geo = {7560, 1200, 1950, 525},
             .picture = ":/btn_astuces.gif", .accessibleName = "Astuces"},
            {.name = "Image5", .kind = Kind::Image, .geo = {960, 3120, 1950, 525},
             .picture = ":/btn_evolution.gif", .accessibleName = "Evolutions"},
            {.name = "Image3", .kind = Kind::Image, .geo = {7560, 3120, 1950, 525},
             .picture = ":/btn_liens.gif", .accessibleName = "Liens"},
            {.name = "Label2", .kind = Kind::Label, .caption = settings::ownSiteAddress(),
             .geo = {3600, 4200, 3495, 255}, .font = ComicSans975, .singleLine = true},
        },
    };
}

// The main menu: four picture buttons to the sections and the website's address.
class frmMenu : public SectionPage {
public:
    explicit frmMenu(Pages &pages) : SectionPage(pages, menuLayout())
    {
        bind("Image1_Click", [this] { switchTo("frmPokedex"); });
        bind("Image2_Click", [this] { switchTo("frmcode"); });
        bind("Image3_Click", [this] { switchTo("frmlien"); });
        // The image names do not follow screen order: Image5, at the bottom left, leads to the
        // evolutions, and Image3, at the bottom right, leads to the links.
        bind("Image5_Click", [this] { switchTo("frmevo"); });
        // The address is read from settings again at click time, with the same call that filled
        // the label's caption.
        bind("Label2_Click", [this] { openAddress(this, settings::ownSiteAddress()); });
        // Every mouse movement sets the colour again; nothing resets it while the page lives.
        bind("Label2_MouseMove", [this] { markVisited(this, "Label2"); });
    }
};

} // namespace

void registerMenuPage(Pages &pages)
{
    pages.registerKind(PageGroup::Section, menuLayout(), [](Pages &p) { return new frmMenu(p); });
}

} // namespace lm
