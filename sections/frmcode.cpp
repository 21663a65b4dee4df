/*
 * Builds the tips page: a fixed layout with a heading, four framed tips and a Retour button, and a
 * page class whose Retour click switches to frmMenu. tipsLayout() returns a new layout on each
 * call. One copy goes to the registry together with a factory that makes frmcode pages, and each
 * frmcode builds its own copy from the same function, so the registered layout and the page's
 * layout match.
 */
#include "sections/sectionkinds.h"

#include "frame/pages.h"
#include "frame/sectionpage.h"

namespace lm {

namespace {

constexpr Colour LightGrey = 0x00C0C0C0u;
constexpr Colour Black = 0x00000000u;

// Each tip label names a frame as its container, and its geo fits inside that frame: Label2's left
// of 120 plus its width of 9375 stays within Frame1's width of 9855.
PageLayout tipsLayout()
{
    // The tabOrder runs through Frame1, Frame2 and Frame3 before Frame4, although Frame4 sits
    // higher on the page (top 2160) than Frame2 and Frame3 (top 3720). Command1 comes last even
    // though it is the top-right control.
    return {
        .kind = "frmcode",
        .caption = "Le marvolin Off Line  !",
        .controls = {
            {.name = "Label1", .kind = Kind::Label,
             .caption = "Voici quelques astuces pour le jeu pokemon :",
             .geo = {120, 120, 5055, 495}, .font = ComicSans12},
            {.name = "Command1", .kind = Kind::Button, .caption = "Retour",
             .geo = {8640, 120, 1215, 375}},
            {.name = "Frame1", .kind = Kind::Frame, .caption = "Pokemon de niveau superieur à 130 :",
             .geo = {120, 720, 9855, 1335}},
            {.name = "Label2", .kind = Kind::Label,
             .caption = "Aller parler au type de Jadielle, celui qui vous montre comment attraper "
                        "des pokemons avec une pokeball, puis répondez non à sa question. Il ne vous "
                        "reste plus qu'à allait faire du surf sur le coté droit de Cramoise ile.",
             .geo = {120, 360, 9375, 855}, .container = "Frame1", .font = ComicSans975,
             .foreColor = Black, .backColor = LightGrey},
            {.name = "Frame4", .kind = Kind::Frame, .caption = "Jeton gratuit",
             .geo = {120, 2160, 9855, 1455}},
            {.name = "Label5", .kind = Kind::Label,
             .caption = "C'est pas vraiment une astuce mais ca peut servir Dans le casino Rocket "
                        "arretez vous devant un tabouret et appuyez sur A allez devant un autre "
                        "tbouret et recommencer l'operation un peu partout dans le casino, vous "
                        "finirez bien par trouver des jetons Personnellement j'ai gagné 100 jetons "
                        "d'un coup avec cette astuce. ATTENTION : Faut pas trop en abuser sinon ca "
                        "marche plus !!! ",
             .geo = {120, 240, 9615, 1095}, .container = "Frame4", .font = ComicSans975,
             .backColor = LightGrey},
            {.name = "Frame2", .kind = Kind::Frame, .caption = "Pokeball en Master ball",
             .geo = {120, 3720, 4815, 975}},
            {.name = "Label3", .kind = Kind::Label,
             .caption = "Appuyer sur B et sur la fleche du bas en même temps que vous lancez la pokeball .",
             .geo = {120, 240, 4575, 615}, .container = "Frame2", .font = ComicSans975,
             .backColor = LightGrey},
            {.name = "Frame3", .kind = Kind::Frame, .caption = "Pokeball en Ultraball",
             .geo = {5160, 3720, 4815, 975}},
            {.name = "Label4", .kind = Kind::Label,
             .caption = "Appuyer sur B et sur la fleche du haut en même temps que vous lancez la pokeball .",
             .geo = {120, 240, 4575, 615}, .container = "Frame3", .font = ComicSans975,
             .backColor = LightGrey},
        },
        .tabOrder = {"Label1", "Frame1", "Label2", "Frame2", "Label3", "Frame3", "Label4",
                     "Frame4", "Label5", "Command1"},
    };
}

// The tips page: four game tips and the way back to the main menu.
class frmcode : public SectionPage {
public:
    explicit frmcode(Pages &pages) : SectionPage(pages, tipsLayout())
    {
        // The key joins the layout's control name Command1 to its event, so renaming the button in
        // tipsLayout() needs the same change here.
        bind("Command1_Click", [this] { switchTo("frmMenu"); });
    }
};

} // namespace

// Called from registerSectionPages. The factory lambda receives the Pages that each frmcode is
// built with and returns the new page as a raw pointer.
void registerTipsPage(Pages &pages)
{
    pages.registerKind(PageGroup::Section, tipsLayout(), [](Pages &p) { return new frmcode(p); });
}

} // namespace lm
