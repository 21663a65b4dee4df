/*
 * Builds one sheet page kind per monster record. sheetLayout turns a MonsterRecord into a
 * fixed-size window whose labels, framed values and picture box come from the record's texts and
 * measurements, and MonsterSheet binds its print and close buttons. Registration walks the
 * catalogue and gives each kind a factory that keeps a pointer to its record, so the catalogue's
 * records must outlive those factories.
 */
#include "catalogue/cataloguekinds.h"
#include "catalogue/monsterrecord.h"
#include "frame/page.h"
#include "frame/pages.h"
#include "frame/platform.h"

namespace lm {

namespace {

// The right edges, inside their frames, at which the height/weight labels and the
// category label end: a wider text starts further left.
constexpr int WeightRightEdge = 1215;
// For a category label 600 twips wide the left is 1575 - 600 = 975 inside Frame3, so its text ends
// at 1575 whatever its width; Label4 does the same against 1215 in Frame2.
constexpr int CategoryRightEdge = 1575;

// The monster's name: its title without the number ("#25 Pikachu" is Pikachu).
QString monsterName(const MonsterRecord &r)
{
    const QString title = QString::fromUtf8(r.title);
    // indexOf finds the first space, so "#25 Pikachu" yields everything after index 3, "Pikachu";
    // with no space indexOf is -1 and mid(0) returns the whole title.
    return title.mid(title.indexOf(QLatin1Char(' ')) + 1);
}

PageLayout sheetLayout(const MonsterRecord &r)
{
    const bool keys = r.accessKeys;
    const QString picture = QStringLiteral("Picture1");
    const QString print = QStringLiteral("Command2");
    const QString close = QStringLiteral("Command1");
    // Label3, the height, sits at a fixed place in Frame1, while Label4 and Label5 end at the
    // right edges above; each labelled value is placed inside its .container frame.
    return {
        .kind = QString::fromUtf8(r.pageKind),
        .caption = QString::fromUtf8(r.windowCaption),
        .clientWidth = 6450, .clientHeight = 4635,
        .start = StartRule::SystemDefault,
        .pageIcon = false,
        .maxButton = r.maxButton,
        .controls = {
            {.name = "Label1", .kind = Kind::Label, .caption = QString::fromUtf8(r.title),
             .geo = {240, 240, r.titleWidth, 375}, .font = ComicSans12},
            {.name = picture, .kind = Kind::PictureBox,
             .geo = {r.boxLeft, r.boxTop, r.boxWidth, r.boxHeight},
             .picture = QString::fromUtf8(r.picture),
             .accessibleName = monsterName(r)},
            {.name = "Frame1", .kind = Kind::Frame, .caption = "Taille", .geo = {3360, 360, 1335, 615}},
            {.name = "Label3", .kind = Kind::Label, .caption = QString::fromUtf8(r.height),
             .geo = {720, 240, 495, 255}, .container = "Frame1"},
            {.name = "Frame2", .kind = Kind::Frame, .caption = "Poids", .geo = {4800, 360, 1335, 615}},
            {.name = "Label4", .kind = Kind::Label, .caption = QString::fromUtf8(r.weight),
             .geo = {WeightRightEdge - r.weightWidth, 240, r.weightWidth, 255}, .container = "Frame2"},
            {.name = "Frame3", .kind = Kind::Frame, .caption = "Element", .geo = {3360, 1080, 1695, 615}},
            {.name = "Label5", .kind = Kind::Label, .caption = QString::fromUtf8(r.category),
             .geo = {CategoryRightEdge - r.categoryWidth, 240, r.categoryWidth, 255},
             .container = "Frame3"},
            {.name = "Frame4", .kind = Kind::Frame, .caption = "Info", .geo = {3360, 1920, 2775, 1815}},
            {.name = "Label2", .kind = Kind::Label, .caption = QString::fromUtf8(r.description),
             .geo = {120, 360, 2535, 1335}, .container = "Frame4"},
            {.name = print, .kind = Kind::Button, .caption = keys ? "&Imprimer" : "Imprimer",
             .geo = {3600, 3960, 1215, 375}},
            {.name = close, .kind = Kind::Button, .caption = keys ? "&Fermer" : "Fermer",
             .geo = {5040, 3960, 1215, 375}},
        },
        .tabOrder = r.focus == FocusOrder::PictureFirst ? QStringList{picture, print, close}
                                                        : QStringList{close, print, picture},
    };
}

// One monster's sheet: its record's title, picture, height, weight, category and
// description, with a button that prints the sheet and one that closes it.
class MonsterSheet : public Page {
public:
    MonsterSheet(Pages &pages, const MonsterRecord &record) : Page(pages, sheetLayout(record))
    {
        bind("Command2_Click", [this] { platform().printWindow(this); });
        // "Fermer" unloads this sheet instead of switching to another page, unlike the section
        // pages' buttons.
        bind("Command1_Click", [this] { unload(); });
    }
};

} // namespace

void registerMonsterSheets(Pages &pages)
{
    for (const MonsterRecord &record : monsterCatalogue()) {
        // The lambda captures a pointer to the catalogue entry, not a copy, so each factory later
        // builds its sheet from that same record.
        const MonsterRecord *r = &record;
        pages.registerKind(PageGroup::Sheet, sheetLayout(*r), [r](Pages &p) { return new MonsterSheet(p, *r); });
    }
}

} // namespace lm
