#include "catalogue/cataloguekinds.h"
#include "catalogue/monsterrecord.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"

#include <utility>

namespace lm {

namespace {

// The grid of both list pages: Command1 to Command75 in seven columns of eleven rows,
// filled column by column. Each button is 15 twips wider and taller than the pitch, so
// neighbours overlap by 15 twips.
constexpr int GridButtons = 75;
constexpr int GridRows = 11;

Geometry gridCell(int n)
{
    const int column = (n - 1) / GridRows;
    const int row = (n - 1) % GridRows;
    return {480 + 1320 * column, 360 + 360 * row, 1335, 375};
}

const MonsterRecord &record(int number)
{
    for (const MonsterRecord &r : monsterCatalogue())
        if (r.number == number)
            return r;
    qFatal("list pages: no monster record #%d", number);
}

QString buttonName(int n) { return QStringLiteral("Command%1").arg(n); }

// The buttons of a list page that stand for monsters, as (button number, monster number).
// This one table gives those buttons their captions and their handlers.
using MonsterButtons = QList<std::pair<int, int>>;

MonsterButtons firstPageMonsters()
{
    MonsterButtons monsters;
    for (int n = 1; n <= 62; ++n)
        monsters.append({n, n});
    return monsters;
}

MonsterButtons secondPageMonsters()
{
    return {{75, 150}, {76, 151}};
}

// The 75 grid buttons, each captioned with its own name.
QList<ControlDef> grid()
{
    QList<ControlDef> controls;
    for (int n = 1; n <= GridButtons; ++n)
        controls.append({.name = buttonName(n), .kind = Kind::Button, .caption = buttonName(n), .geo = gridCell(n)});
    return controls;
}

// The page's layout with each monster's button captioned as its record's list button; the
// other grid buttons keep their own names and do nothing.
PageLayout withMonsterCaptions(PageLayout layout, const MonsterButtons &monsters)
{
    for (const auto &[button, number] : monsters)
        for (ControlDef &def : layout.controls)
            if (def.name == buttonName(button))
                def.caption = QString::fromUtf8(record(number).listCaption);
    return layout;
}

QStringList tabOrder(int buttons)
{
    QStringList order;
    for (int n = 1; n <= buttons; ++n)
        order << buttonName(n);
    return order;
}

PageLayout firstPageLayout()
{
    QList<ControlDef> controls = grid();
    controls.append({.name = "Command76", .kind = Kind::Button, .caption = "Suite >>>",
                     .geo = {8760, 4080, 1335, 375}});
    return withMonsterCaptions({
        .kind = "frmpokbr",
        .caption = " Le Marvolin Off Line !",
        .controls = controls,
        .tabOrder = tabOrder(76),
    }, firstPageMonsters());
}

PageLayout secondPageLayout()
{
    QList<ControlDef> controls = grid();
    controls.append({.name = "Command76", .kind = Kind::Button, .geo = {8640, 3840, 1335, 375}});
    controls.append({.name = "Command77", .kind = Kind::Button, .caption = "<==",
                     .geo = {480, 4440, 735, 315}});
    return withMonsterCaptions({
        .kind = "frmpokbr2",
        .caption = "Le Marvolin Off Line !",
        .controls = controls,
        .tabOrder = tabOrder(77),
    }, secondPageMonsters());
}

// A list page: each monster's button (from the table its layout was captioned with) shows
// that monster's sheet.
class ListPage : public SectionPage {
protected:
    ListPage(Pages &pages, PageLayout layout, const SectionBar &bar, const MonsterButtons &monsters)
        : SectionPage(pages, std::move(layout), bar)
    {
        for (const auto &[button, number] : monsters) {
            const QString kind = QString::fromUtf8(record(number).pageKind);
            bind(buttonName(button) + "_Click", [this, kind] { showPage(kind); });
        }
    }
};

// List page 1: the buttons of monsters #1 to #62 and "Suite >>>" to page 2.
class frmpokbr : public ListPage {
public:
    explicit frmpokbr(Pages &pages)
        : ListPage(pages, firstPageLayout(), {.fifthCaption = "&Liens "}, firstPageMonsters())
    {
        bind("Command76_Click", [this] { switchTo("frmpokbr2"); });
    }
};

// List page 2: the buttons of #150 and #151 and "<==" back to page 1.
class frmpokbr2 : public ListPage {
public:
    explicit frmpokbr2(Pages &pages)
        : ListPage(pages, secondPageLayout(),
                   {.fichier = "fichier", .quitter = "quitter", .menu = "menu", .index = "index",
                    .pokedex = "pokedex", .third = "astuces", .fifth = "lien"},
                   secondPageMonsters())
    {
        bind("Command77_Click", [this] { switchTo("frmpokbr"); });
    }
};

} // namespace

void registerListPages(Pages &pages)
{
    pages.registerKind(PageGroup::Section, firstPageLayout(), [](Pages &p) { return new frmpokbr(p); });
    pages.registerKind(PageGroup::Section, secondPageLayout(), [](Pages &p) { return new frmpokbr2(p); });
}

} // namespace lm
