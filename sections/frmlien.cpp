/*
 * Builds the links page for three websites and registers it as the frmlien kind. Every address
 * comes from a settings function. That function is called when linksLayout() builds the banner's
 * accessible name and the address label's caption, and again on each click, so what a label shows
 * and what a click opens come from the same call. In each site's frame, the banner and the address
 * label are bound to the same address. The MouseMove bindings pass markVisited the name of the
 * label they belong to.
 */
#include "sections/sectionkinds.h"

#include "frame/hyperlink.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"
#include "frame/settings.h"


namespace lm {

namespace {

// Only this layout sets clientWidth, clientHeight and a page background colour. Frame1 to Frame3
// stack down the client area at the same left of 1440 and width of 7455, and each holds its banner
// 240 or 360 from the frame's left.
PageLayout linksLayout()
{
    // Frame3's caption doubles the ampersand to show a single one, which is how Picture3's
    // accessible name spells it. Picture3, Picture4 and Picture5 set borderStyle 0, while the
    // first two banners keep the default. The tabOrder puts the address labels after all the
    // pictures and Retour last.
    return {
        .kind = "frmlien",
        .caption = "Le Marvolin Off Line !",
        .clientWidth = 10260, .clientHeight = 6735,
        .backColor = 0x8000000Cu, // the desktop's application workspace colour
        .controls = {
            {.name = "intro", .kind = Kind::Label,
             .caption = "Voici quelques liens pour de bons sites Pokemons : "
                        "(cliquer sur la banniere pour acceder au site !)",
             .geo = {120, 0, 9975, 735}, .font = ComicSans12},
            {.name = "Frame1", .kind = Kind::Frame, .caption = "Mon site : Le Marvolin !",
             .geo = {1440, 480, 7455, 1695}},
            {.name = "Picture1", .kind = Kind::PictureBox, .geo = {240, 240, 6975, 975},
             .container = "Frame1", .picture = ":/banner_own.gif",
             .accessibleName = "Ouvrir le site Le Marvolin : " + settings::ownSiteAddress()},
            {.name = "label4", .kind = Kind::Label, .caption = settings::ownSiteAddress(),
             .geo = {2280, 1320, 3135, 255}, .container = "Frame1",
             .backColor = 0x8000000Au, // the desktop's active border colour
             .singleLine = true},
            {.name = "Frame2", .kind = Kind::Frame, .caption = "Le Pokemon center :",
             .geo = {1440, 2280, 7455, 1695}},
            {.name = "Picture2", .kind = Kind::PictureBox, .geo = {240, 240, 6975, 975},
             .container = "Frame2", .picture = ":/banner_fan1.jpg",
             .accessibleName = "Ouvrir le site Le Pokemon center : " + settings::firstFanSiteAddress()},
            {.name = "Label2", .kind = Kind::Label, .caption = settings::firstFanSiteAddress(),
             .geo = {2160, 1320, 3135, 255}, .container = "Frame2", .singleLine = true},
            {.name = "Frame3", .kind = Kind::Frame, .caption = "Pikachu's pokemon && roms :",
             .geo = {1440, 4080, 7455, 2295}},
            {.name = "Picture3", .kind = Kind::PictureBox, .geo = {360, 240, 3345, 1875},
             .container = "Frame3", .borderStyle = 0, .picture = ":/banner_fan2.jpg",
             .accessibleName = "Ouvrir le site Pikachu's pokemon & roms : " + settings::secondFanSiteAddress()},
            {.name = "Label3", .kind = Kind::Label, .caption = settings::secondFanSiteAddress(),
             .geo = {4440, 1080, 1935, 255}, .container = "Frame3", .singleLine = true},
            {.name = "Picture4", .kind = Kind::PictureBox, .geo = {240, 2880, 975, 975},
             .borderStyle = 0, .picture = ":/deco_links1.gif", .accessibleName = "Un Pokemon"},
            {.name = "Picture5", .kind = Kind::PictureBox, .geo = {9120, 2400, 975, 1695},
             .borderStyle = 0, .picture = ":/deco_links2.gif", .accessibleName = "Un autre Pokemon"},
            {.name = "Command1", .kind = Kind::Button, .caption = "Retour",
             .geo = {9240, 5640, 735, 375}},
        },
        .tabOrder = {"intro", "Frame1", "Picture1", "Frame2", "Picture2", "Frame3", "Picture3",
                     "Picture4", "Picture5", "label4", "Label2", "Label3", "Command1"},
    };
}

// The links page: three websites, each with its banner and its address; both open the
// site in the browser, with this page's window as owner.
class frmlien : public SectionPage {
public:
    explicit frmlien(Pages &pages) : SectionPage(pages, linksLayout(), {.aboutCaption = "A p&ropos de ..."})
    {
        // Each banner and its address label call the same settings function, so a changed address
        // reaches both.
        bind("Picture1_Click", [this] { openAddress(this, settings::ownSiteAddress()); });
        bind("label4_Click", [this] { openAddress(this, settings::ownSiteAddress()); });
        bind("label4_Mousemove", [this] { markVisited(this, "label4"); });
        bind("Picture2_Click", [this] { openAddress(this, settings::firstFanSiteAddress()); });
        bind("Label2_Click", [this] { openAddress(this, settings::firstFanSiteAddress()); });
        bind("Label2_MouseMove", [this] { markVisited(this, "Label2"); });
        bind("Picture3_Click", [this] { openAddress(this, settings::secondFanSiteAddress()); });
        bind("Label3_Click", [this] { openAddress(this, settings::secondFanSiteAddress()); });
        bind("Label3_MouseMove", [this] { markVisited(this, "Label3"); });
        bind("Command1_Click", [this] { switchTo("frmMenu"); });
    }
};

} // namespace

// Registration builds the layout once for the registry; each frmlien builds another copy, which
// reads the settings addresses again.
void registerLinksPage(Pages &pages)
{
    pages.registerKind(PageGroup::Section, linksLayout(), [](Pages &p) { return new frmlien(p); });
}

} // namespace lm
