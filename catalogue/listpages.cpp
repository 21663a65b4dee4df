#include "catalogue/cataloguekinds.h"
#include "catalogue/monsterrecord.h"
#include "frame/pages.h"
#include "frame/sectionpage.h"

#include <stdexcept>
#include <string>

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
    throw std::logic_error("no monster record #" + std::to_string(number));
}

QString buttonName(int n) { return QStringLiteral("Command%1").arg(n); }

// The 75 grid buttons. A button that stands for a monster carries its record's list
// button caption; the others are captioned with their own names and do nothing.
QList<ControlDef> grid(const QHash<int, int> &monsterOfButton)
{
    QList<ControlDef> controls;
    for (int n = 1; n <= GridButtons; ++n) {
        const int number = monsterOfButton.value(n);
        const QString caption = number ? QString::fromUtf8(record(number).listCaption) : buttonName(n);
        controls.append({.name = buttonName(n), .kind = Kind::Button, .caption = caption, .geo = gridCell(n)});
    }
    return controls;
}

QStringList tabOrder(int buttons)
{
    QStringList order;
    for (int n = 1; n <= buttons; ++n)
        order << buttonName(n);
    return order;
}

QHash<int, int> firstPageMonsters()
{
    QHash<int, int> map;
    for (int n = 1; n <= 62; ++n)
        map.insert(n, n);
    return map;
}

PageLayout firstPageLayout()
{
    QList<ControlDef> controls = grid(firstPageMonsters());
    controls.append({.name = "Command76", .kind = Kind::Button, .caption = "Suite >>>",
                     .geo = {8760, 4080, 1335, 375}});
    return {
        .kind = "frmpokbr",
        .caption = " Le Marvolin Off Line !",
        .controls = controls,
        .tabOrder = tabOrder(76),
    };
}

PageLayout secondPageLayout()
{
    QList<ControlDef> controls = grid({{75, 150}});
    const MonsterRecord &mew = record(151);
    controls.append({.name = "Command76", .kind = Kind::Button,
                     .caption = QString::fromUtf8(mew.listCaption), .geo = {8640, 3840, 1335, 375}});
    controls.append({.name = "Command77", .kind = Kind::Button, .caption = "<==",
                     .geo = {480, 4440, 735, 315}});
    return {
        .kind = "frmpokbr2",
        .caption = "Le Marvolin Off Line !",
        .controls = controls,
        .tabOrder = tabOrder(77),
    };
}

// List page 1: the buttons of monsters #1 to #62 and "Suite >>>" to page 2.
class frmpokbr : public SectionPage {
public:
    explicit frmpokbr(Pages &pages) : SectionPage(pages, firstPageLayout(), {.fifthCaption = "&Liens "})
    {
        for (int n = 1; n <= 62; ++n)
            showSheetOn(n, n);
        bind("Command76_Click", [this] { switchTo("frmpokbr2"); });
    }

private:
    void showSheetOn(int button, int number)
    {
        const QString kind = QString::fromUtf8(record(number).pageKind);
        bind(buttonName(button) + "_Click", [this, kind] { showPage(kind); });
    }
};

// List page 2: the buttons of #150 and #151 and "<==" back to page 1.
class frmpokbr2 : public SectionPage {
public:
    explicit frmpokbr2(Pages &pages) : SectionPage(pages, secondPageLayout(),
                      {.fichier = "fichier", .quitter = "quitter", .menu = "menu", .index = "index",
                       .pokedex = "pokedex", .third = "astuces", .fifth = "lien"})
    {
        bind("Command75_Click", [this] { showPage("pok150"); });
        bind("Command76_Click", [this] { showPage("pok151"); });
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
