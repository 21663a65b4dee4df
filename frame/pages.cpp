#include "pages.h"

#include "page.h"
#include "platform.h"

#include <QCoreApplication>

#include <cstdio>

namespace lm {

namespace {

QStringList buildKinds()
{
    QStringList kinds{"frmIndex", "frmMenu",  "frmPokedex", "frmpokbr", "frmpokbr2",
                      "frmgold",  "frmcode",  "frmevo",     "frmlien",  "frmBd",
                      "frmcopi"};
    for (int n = 1; n <= 62; ++n)
        kinds << ((n == 28 || n == 35) ? QStringLiteral("Pok%1") : QStringLiteral("pok%1")).arg(n);
    kinds << "pok150" << "pok151";
    for (int n = 1; n <= 5; ++n)
        kinds << QStringLiteral("frmbd1p%1").arg(n);
    return kinds;
}

} // namespace

Pages::Pages(Platform &platform) : m_platform(platform) {}

Pages::~Pages()
{
    for (const QPointer<Page> &page : std::as_const(m_slots))
        delete page.data();
}

const QStringList &Pages::allKinds()
{
    static const QStringList kinds = buildKinds();
    return kinds;
}

PageGroup Pages::group(const QString &kind)
{
    const int i = allKinds().indexOf(kind);
    if (i < 0)
        return PageGroup::Unknown;
    if (i < 10)
        return PageGroup::Section;
    if (i == 10)
        return PageGroup::About;
    if (i < 11 + 64)
        return PageGroup::Sheet;
    return PageGroup::Comic;
}

void Pages::registerKind(const QString &kind, Factory factory)
{
    Q_ASSERT_X(allKinds().contains(kind), "Pages::registerKind", qPrintable(kind));
    m_factories.insert(kind, std::move(factory));
}

bool Pages::isRegistered(const QString &kind) const
{
    return m_factories.contains(kind);
}

Page *Pages::show(const QString &kind)
{
    if (m_ended)
        return nullptr;
    Page *page = instance(kind);
    if (!page) {
        const auto factory = m_factories.constFind(kind);
        if (factory == m_factories.constEnd()) {
            std::fprintf(stderr, "marvolin: no page of kind %s in this build\n", qPrintable(kind));
            return nullptr;
        }
        page = (*factory)(*this);
        m_slots.insert(kind, page);
        page->applyStartPosition();
    }
    page->show();
    page->raise();
    page->activateWindow();
    return page;
}

void Pages::destroy(Page *page)
{
    m_slots.remove(page->kind());
    page->hide();
    page->deleteLater(); // the calling handler may still be running on this page
}

void Pages::unload(Page *page)
{
    if (!page || instance(page->kind()) != page)
        return;
    destroy(page);
    if (loaded().isEmpty())
        endProgram();
}

void Pages::switchTo(Page *from, const QString &target)
{
    if (!show(target))
        return; // a kind missing from this build: stay where we are
    unload(from);
}

void Pages::quit(Page *from)
{
    if (from && instance(from->kind()) == from)
        destroy(from);
    endProgram();
}

void Pages::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    for (Page *page : loaded())
        destroy(page);
    m_platform.endProgram();
}

Page *Pages::instance(const QString &kind) const
{
    return m_slots.value(kind).data();
}

QList<Page *> Pages::loaded() const
{
    QList<Page *> pages;
    for (const QString &kind : allKinds())
        if (Page *page = instance(kind))
            pages << page;
    return pages;
}

} // namespace lm
