/*
 * Builds the section pages: it completes a layout with the window settings and menu bar they
 * share, then binds each menu item's click to quitting, switching to another page or showing the
 * about page.
 */
#include "frame/sectionpage.h"

namespace lm {

namespace {

constexpr int SectionClientWidth = 10260, SectionClientHeight = 4875; // twips

PageLayout withSectionWindow(PageLayout layout, const SectionBar &bar)
{
    // A zero client width means the layout gave no size of its own, so both sides take the section
    // default; only the width is checked.
    if (layout.clientWidth == 0) {
        layout.clientWidth = SectionClientWidth;
        layout.clientHeight = SectionClientHeight;
    }
    layout.start = StartRule::CentreScreen;
    layout.pageIcon = true;
    // The third menu's name "aide" is fixed and cannot be changed through the bar.
    layout.menuBar = {
        {bar.fichier, "&Fichier", {{bar.quitter, "&Quitter"}}},
        {bar.menu, "&Menu",
         {{bar.index, "&Index"}, {bar.pokedex, "&Pokedex"}, {bar.third, bar.thirdCaption},
          {bar.fourth, bar.fourthCaption}, {bar.fifth, bar.fifthCaption}}},
        {"aide", "&?", {{bar.about, bar.aboutCaption}}},
    };
    return layout;
}

} // namespace

SectionPage::SectionPage(Pages &pages, PageLayout layout, const SectionBar &bar)
    : Page(pages, withSectionWindow(std::move(layout), bar))
{
    // Each item's handler is named after the item: "Quitter" has "Quitter_Click".
    const auto handler = [](const QString &item) { return item + QStringLiteral("_Click"); };
    bind(handler(bar.quitter), [this] { quit(); });
    const std::pair<QString, QString> navigation[] = {
        {bar.index, "frmMenu"}, {bar.pokedex, "frmPokedex"}, {bar.third, "frmcode"},
        {bar.fourth, bar.fourthTarget}, {bar.fifth, "frmlien"},
    };
    // The item whose target is this page's own kind is left unbound, so clicking it does nothing;
    // frmBd, with fourthTarget "frmBd", leaves its fourth item idle.
    for (const auto &[item, target] : navigation)
        if (target != kind())
            bind(handler(item), [this, target] { switchTo(target); });
    bind(handler(bar.about), [this] { showPage(QStringLiteral("frmcopi")); });
}

} // namespace lm
