/*
 * Defines the start-up page: welcome texts in Comic Sans, a picture box and a button that switches
 * to the main menu. The tab order puts Picture1 first, so the picture box takes the focus when the
 * page opens. Labels never take the focus, so tabbing only moves between the picture and the
 * button.
 */
#include "frame/framekinds.h"

#include "frame/pages.h"
#include "frame/sectionpage.h"

namespace lm {

namespace {

PageLayout indexLayout()
{
    // No start rule is given, so the PageLayout default, CentreScreen, applies.
    return {
        .kind = "frmIndex",
        .caption = "Le Marvolin Off Line !",
        .backColor = 0x80000000u, // the desktop's scroll-bar colour
        .controls = {
            {.name = "Label1", .kind = Kind::Label,
             .caption = "Voici la version beta 0.6.0.1 du Marvolin Off Line !",
             .geo = {2760, 240, 5775, 495}, .font = ComicSans12},
            {.name = "Picture1", .kind = Kind::PictureBox, .geo = {480, 1080, 2115, 2775},
             .picture = ":/welcome.gif", .accessibleName = "Pikachu vous fait un clin d'oeil"},
            {.name = "Label2", .kind = Kind::Label,
             .caption = "Vous trouverez sur ce petit logiciel un Pokedex complet comprenant les "
                        "pokemons de la version Bleu et Rouge ainsi que ceux de la version Gold et Silver !",
             .geo = {2760, 1320, 6975, 1095}, .font = ComicSans12},
            {.name = "Label3", .kind = Kind::Label,
             .caption = "Vous trouverez aussi des liens pour de bons sites, les évolutions des "
                        "pokémons ainsi que des astuces pokemons !",
             .geo = {2760, 2400, 6975, 855}, .font = ComicSans12},
            {.name = "command1", .kind = Kind::Button, .caption = "Suite >>>",
             .geo = {7920, 3480, 1695, 375}},
        },
        .tabOrder = {"Picture1", "Label1", "Label2", "command1", "Label3"},
    };
}

// The start-up page: the program's first window.
class frmIndex : public SectionPage {
public:
    explicit frmIndex(Pages &pages) : SectionPage(pages, indexLayout())
    {
        // The layout names the button "command1" and the handler names "Command1"; bind looks
        // names up without regard to letter case, so the two match.
        bind("Command1_Click", [this] { switchTo("frmMenu"); });
    }
};

} // namespace

void registerIndexPage(Pages &pages)
{
    pages.registerKind(PageGroup::Section, indexLayout(), [](Pages &p) { return new frmIndex(p); });
}

} // namespace lm
