/*
 * Builds the evolutions page, with three monster pictures, three buttons that have no handler, and
 * Retour. It registers the page as the frmevo kind, with a factory that constructs frmevo from the
 * same layout function.
 */
#include "sections/sectionkinds.h"

#include "frame/pages.h"
#include "frame/sectionpage.h"

namespace lm {

namespace {

// Only the four buttons appear in tabOrder. The three Image controls carry an accessible name
// instead of a caption and stay out of the Tab cycle.
PageLayout evolutionsLayout()
{
    return {
        .kind = "frmevo",
        .caption = "Le Marvolin Off Line !",
        .controls = {
            {.name = "Command1", .kind = Kind::Button, .caption = "Retour",
             .geo = {4560, 0, 855, 375}},
            {.name = "Command2", .kind = Kind::Button, .caption = "Les Pokemons à 2 évoltions !",
             .geo = {480, 1800, 2295, 375}},
            {.name = "Command3", .kind = Kind::Button, .caption = "Les Pokémons à 1 évoltion !",
             .geo = {7440, 1800, 2295, 375}},
            {.name = "Command4", .kind = Kind::Button, .caption = "Les Pokémon qui n'évolue pas !",
             .geo = {3840, 3720, 2655, 375}},
            {.name = "Image3", .kind = Kind::Image, .geo = {4440, 1080, 1200, 1200},
             .picture = ":/evo3.gif", .accessibleName = "Un Pokemon chat"},
            {.name = "Image2", .kind = Kind::Image, .geo = {840, 3120, 1200, 1200},
             .picture = ":/evo2.gif", .accessibleName = "Un Pokemon tortue"},
            {.name = "Image1", .kind = Kind::Image, .geo = {8160, 3120, 1200, 1200},
             .picture = ":/evo1.gif", .accessibleName = "Un Pokemon à bulbe"},
        },
        .tabOrder = {"Command1", "Command2", "Command3", "Command4"},
    };
}

// The evolutions page: three monster pictures, three buttons that lead nowhere, and the
// way back to the main menu. Command2 to Command4 have no handler.
class frmevo : public SectionPage {
public:
    // Unlike frmcode, this page fills the second SectionPage argument with menu names, third to
    // fifth names, an about name and its own about caption; frmlien sets only the about caption.
    explicit frmevo(Pages &pages) : SectionPage(pages, evolutionsLayout(),
                      {.menu = "menu", .third = "code", .fourth = "evoltion", .fifth = "lien",
                       .about = "copi", .aboutCaption = "A &props ..."})
    {
        bind("Command1_Click", [this] { switchTo("frmMenu"); });
    }
};

} // namespace

void registerEvolutionsPage(Pages &pages)
{
    pages.registerKind(PageGroup::Section, evolutionsLayout(), [](Pages &p) { return new frmevo(p); });
}

} // namespace lm
