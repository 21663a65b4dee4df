#include "sections/sectionkinds.h"

#include "frame/pages.h"
#include "frame/sectionpage.h"

#include <array>

namespace lm {

namespace {

const QString episodeCaption = QStringLiteral("Episode 1 : Mon premier Pokémon");

// ----- The comic episode chooser -----

PageLayout chooserLayout()
{
    return {
        .kind = "frmBd",
        .caption = "Le Marvolin Off Line !",
        .controls = {
            {.name = "Label1", .kind = Kind::Label, .caption = "Choisissez votre épisode :",
             .geo = {360, 240, 3015, 375}, .font = ComicSans12},
            {.name = "Label2", .kind = Kind::Label, .caption = episodeCaption,
             .geo = {360, 720, 3735, 375}, .font = ComicSans12,
             .backColor = 0x0080FFFFu, // light yellow
             .borderStyle = 1},
            {.name = "Label3", .kind = Kind::Label,
             .caption = "Suite des épisodes dans les prochaines versions du Marvolin Off Line !",
             .geo = {4920, 3360, 4455, 855}, .font = ComicSans12,
             .foreColor = 0x80000007u}, // the desktop's menu text colour
        },
    };
}

// The chooser offers the one episode: its label opens the first page beside it.
class frmBd : public SectionPage {
public:
    explicit frmBd(Pages &pages) : SectionPage(pages, chooserLayout(),
                      {.fourth = "BD", .fourthCaption = "&BD", .fourthTarget = "frmBd", .aboutCaption = "A p&ropos..."})
    {
        bind("Label2_Click", [this] { showPage(QStringLiteral("frmbd1p1")); });
    }
};

// ----- The five comic pages -----

constexpr int comicPageCount = 5;

struct ComicPageDef {
    QString caption;
    StartRule start;
    QPoint designPlace;  // twips; used by StartRule::DesignPlace only
    bool pageIcon;
    int pictureWidth;    // twips
    QStringList tabOrder;
};

// Page 5 alone spells its caption in lower case without accent and opens at its own
// place near the top of the screen; page 1 alone carries the page icon.
const std::array<ComicPageDef, comicPageCount> comicPages = {{
    {episodeCaption, StartRule::CentreOwner, {}, true, 5295, {"Command1", "Picture1", "Command2"}},
    {episodeCaption, StartRule::CentreOwner, {}, false, 5415, {"Picture1", "Command2", "Command1"}},
    {episodeCaption, StartRule::CentreOwner, {}, false, 5415, {"Command1", "Command2", "Picture1"}},
    {episodeCaption, StartRule::CentreOwner, {}, false, 5295, {"Picture1", "Command2", "Command1"}},
    {"Episode 1 : Mon premier pokemon", StartRule::DesignPlace, {4185, 30}, false, 5415,
     {"Picture1", "Command2", "Command1"}},
}};

QString comicKind(int number)
{
    return QStringLiteral("frmbd1p%1").arg(number);
}

PageLayout comicLayout(int number)
{
    const ComicPageDef &def = comicPages.at(number - 1);
    return {
        .kind = comicKind(number),
        .caption = def.caption,
        .clientWidth = 8730, .clientHeight = 8505,
        .start = def.start,
        .designPlace = def.designPlace,
        .pageIcon = def.pageIcon,
        .controls = {
            {.name = "Picture1", .kind = Kind::PictureBox,
             .geo = {120, 120, def.pictureWidth, 8295},
             .picture = QStringLiteral(":/comic/page%1.jpg").arg(number),
             .accessibleName = QStringLiteral("Planche %1 de l'épisode 1").arg(number)},
            {.name = "Command2", .kind = Kind::Button, .caption = "Suite -->",
             .geo = {6360, 3840, 1455, 375}},
            {.name = "Command1", .kind = Kind::Button, .caption = "Fermer",
             .geo = {6480, 7800, 1455, 375}},
        },
        .tabOrder = def.tabOrder,
    };
}

// One page of the episode: "Suite -->" turns to the next page (the last page's does
// nothing), "Fermer" closes this page only.
class ComicPage : public Page {
public:
    ComicPage(Pages &pages, int number) : Page(pages, comicLayout(number))
    {
        if (number < comicPageCount) {
            const QString next = comicKind(number + 1);
            bind("Command2_Click", [this, next] { switchTo(next); });
        }
        bind("Command1_Click", [this] { unload(); });
    }
};

} // namespace

void registerComicPages(Pages &pages)
{
    pages.registerKind(PageGroup::Section, chooserLayout(), [](Pages &p) { return new frmBd(p); });
    for (int n = 1; n <= comicPageCount; ++n)
        pages.registerKind(PageGroup::Comic, comicLayout(n), [n](Pages &p) { return new ComicPage(p, n); });
}

} // namespace lm
