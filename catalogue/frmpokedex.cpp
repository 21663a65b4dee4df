/*
 * Defines the version chooser page, whose two buttons lead either to the first Red/Blue list page
 * or to the Gold/Silver notice, beside a borderless picture. chooserLayout() is called once when
 * the kind is registered and again each time a frmPokedex is constructed, so the registered kind
 * and each page get the same controls and tab order.
 */
#include "catalogue/cataloguekinds.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"

namespace lm {

namespace {

PageLayout chooserLayout()
{
    return {
        .kind = "frmPokedex",
        .caption = "Le Marvolin Off line !",
        .controls = {
            {.name = "Label1", .kind = Kind::Label, .caption = "Choisissez votre version :",
             .geo = {3840, 840, 3015, 495}, .font = ComicSans12},
            {.name = "Command1", .kind = Kind::Button, .caption = "Pokemon &Bleu/Rouge",
             .geo = {3000, 2160, 1815, 495}},
            {.name = "Command2", .kind = Kind::Button, .caption = "Pokemon &Gold/Silver",
             .geo = {5400, 2160, 1815, 495}},
            // 73 pixels square: the 75-pixel picture loses its last two columns and rows.
            {.name = "Picture1", .kind = Kind::PictureBox, .geo = {4680, 3120, 1095, 1095},
             .borderStyle = 0, .picture = ":/chooser_pink.gif",
             .accessibleName = "Un Pokemon rose et dodu"},
        },
        .tabOrder = {"Command1", "Command2", "Picture1"},
    };
}

// The version chooser: the Red/Blue list pages or the Gold/Silver notice.
class frmPokedex : public SectionPage {
public:
    explicit frmPokedex(Pages &pages) : SectionPage(pages, chooserLayout())
    {
        // Each target string is the kind of a layout registered elsewhere in the catalogue:
        // frmpokbr by the list pages, frmgold by the notice.
        bind("Command1_Click", [this] { switchTo("frmpokbr"); });
        bind("Command2_Click", [this] { switchTo("frmgold"); });
    }
};

} // namespace

void registerVersionChooser(Pages &pages)
{
    pages.registerKind(PageGroup::Section, chooserLayout(), [](Pages &p) { return new frmPokedex(p); });
}

} // namespace lm
