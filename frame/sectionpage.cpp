#include "sectionpage.h"

#include "pages.h"

namespace lm {

namespace {

// One page's copy of the bar: names and captions in bar order, and the handler of each
// navigation and about item (empty for the current-page item).
struct BarDescription {
    QString fichier = "Fichier", quitter = "Quitter", menu = "Menu";
    QString index = "Index", pokedex = "Pokedex";
    QString third = "Astuces", thirdCaption = "&Astuces";
    QString fourth = "Evolution", fourthCaption = "&Evolution";
    QString fifth = "Liens", fifthCaption = "&Liens";
    QString about = "cop", aboutCaption = "A p&ropos ...";
    // handlers: index, pokedex, third, fourth, fifth, about
    QString hIndex = "index_Click", hPokedex = "pokedex_Click", hThird = "astuces_Click",
            hFourth = "Evolution_Click", hFifth = "Liens_Click", hAbout = "cop_Click";
};

BarDescription describe(const QString &kind)
{
    BarDescription d;
    if (kind == QLatin1String("frmMenu")) {
        d.hIndex.clear();
    } else if (kind == QLatin1String("frmPokedex")) {
        d.hPokedex.clear();
    } else if (kind == QLatin1String("frmpokbr")) {
        d.fifthCaption = "&Liens ";
    } else if (kind == QLatin1String("frmpokbr2")) {
        d.fichier = "fichier"; d.quitter = "quitter"; d.menu = "menu";
        d.index = "index"; d.pokedex = "pokedex"; d.third = "astuces"; d.fifth = "lien";
        d.hFifth = "lien_Click";
    } else if (kind == QLatin1String("frmgold")) {
        d.third = "Astuce"; d.thirdCaption = "&Astuce"; d.fifth = "liens";
        d.hThird = "Astuce_Click";
    } else if (kind == QLatin1String("frmcode")) {
        d.hThird.clear();
    } else if (kind == QLatin1String("frmevo")) {
        d.menu = "menu"; d.third = "code"; d.fourth = "evoltion"; d.fifth = "lien";
        d.about = "copi"; d.aboutCaption = "A &props ...";
        d.hThird = "code_Click"; d.hFourth.clear(); d.hFifth = "lien_Click"; d.hAbout = "copi_Click";
    } else if (kind == QLatin1String("frmlien")) {
        d.aboutCaption = "A p&ropos de ...";
        d.hFifth.clear();
    } else if (kind == QLatin1String("frmBd")) {
        d.fourth = "BD"; d.fourthCaption = "&BD"; d.aboutCaption = "A p&ropos...";
        d.hFourth.clear();
    }
    return d;
}

} // namespace

QList<MenuDef> sectionMenuBar(const QString &kind)
{
    const BarDescription d = describe(kind);
    return {
        {d.fichier, "&Fichier", {{d.quitter, "&Quitter"}}},
        {d.menu, "&Menu",
         {{d.index, "&Index"}, {d.pokedex, "&Pokedex"}, {d.third, d.thirdCaption},
          {d.fourth, d.fourthCaption}, {d.fifth, d.fifthCaption}}},
        {"aide", "&?", {{d.about, d.aboutCaption}}},
    };
}

QList<SectionHandler> sectionHandlers(const QString &kind)
{
    const BarDescription d = describe(kind);
    const QList<SectionHandler> all{
        {"quitter_Click", {}},     {d.hIndex, "frmMenu"}, {d.hPokedex, "frmPokedex"},
        {d.hThird, "frmcode"},     {d.hFourth, "frmevo"}, {d.hFifth, "frmlien"},
        {d.hAbout, "frmcopi"},
    };
    QList<SectionHandler> bound;
    for (const SectionHandler &h : all)
        if (!h.handler.isEmpty())
            bound << h;
    return bound;
}

namespace {
PageLayout withSectionBar(PageLayout layout)
{
    layout.menuBar = sectionMenuBar(layout.kind);
    return layout;
}
} // namespace

SectionPage::SectionPage(Pages &pages, PageLayout layout)
    : Page(pages, withSectionBar(std::move(layout)))
{
    for (const SectionHandler &h : sectionHandlers(kind())) {
        const QString target = h.target;
        if (target.isEmpty())
            bind(h.handler, [this] { this->pages().quit(this); });
        else if (target == QLatin1String("frmcopi"))
            bind(h.handler, [this] { this->pages().show(QStringLiteral("frmcopi")); });
        else
            bind(h.handler, [this, target] { this->pages().switchTo(this, target); });
    }
}

} // namespace lm
