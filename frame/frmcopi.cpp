/*
 * Defines the about box, a frame of three labels with a Fermer button below it, centred on the
 * screen. Its layout is built twice: once when the kind is registered, for the registry's check,
 * and once each time the box is built.
 */
#include "frame/framekinds.h"

#include "frame/page.h"
#include "frame/pages.h"
#include "frame/settings.h"

namespace lm {

namespace {

PageLayout aboutLayout()
{
    // The labels name Frame1 as their container, so Page builds the frame first and places them
    // from its top-left corner; 120 twips become (120 + 7) / 15 = 8 pixels.
    return {
        .kind = "frmcopi",
        .caption = "A propos du Marvolin Off Line !",
        .clientWidth = 5580, .clientHeight = 2640,
        .start = StartRule::CentreScreen,
        .controls = {
            {.name = "Frame1", .kind = Kind::Frame, .caption = "Le Marvolin Off Line :",
             .geo = {120, 120, 5295, 1935}},
            {.name = "Label1", .kind = Kind::Label,
             .caption = "Pour toute information complementaire demandez au webmaster du Marvolin : "
                        + settings::webmasterAddress(),
             .geo = {120, 360, 5055, 495}, .container = "Frame1"},
            {.name = "Label3", .kind = Kind::Label,
             .caption = "\"Pokemon\" et \"Nintendo\" sont des marques déposées de leurs propriétaires.",
             .geo = {120, 960, 5055, 375}, .container = "Frame1"},
            {.name = "Label2", .kind = Kind::Label,
             .caption = "Ce logiciel ne peut être ni reproduit ni vendu.",
             .geo = {960, 1440, 4215, 375}, .container = "Frame1"},
            {.name = "Command1", .kind = Kind::Button, .caption = "Fermer",
             .geo = {2160, 2160, 1335, 375}},
        },
    };
}

// The about box, shown beside the page whose about item asked for it.
class frmcopi : public Page {
public:
    explicit frmcopi(Pages &pages) : Page(pages, aboutLayout())
    {
        // Only this box is unloaded, so the program goes on while another page is loaded; if it
        // was the last one, Pages::unload ends the program.
        bind("Command1_Click", [this] { unload(); });
    }
};

} // namespace

void registerAboutBox(Pages &pages)
{
    // Pages::show builds the box through this factory on the first request; later requests reuse
    // the loaded instance until it is unloaded.
    pages.registerKind(PageGroup::About, aboutLayout(), [](Pages &p) { return new frmcopi(p); });
}

} // namespace lm
