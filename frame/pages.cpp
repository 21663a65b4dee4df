#include "frame/pages.h"

#include "frame/layout.h"
#include "frame/page.h"
#include "frame/platform.h"

#include <QCoreApplication>

namespace lm {

Pages::Pages(Platform &platform) : m_platform(platform) {}

Pages::~Pages()
{
    for (const QPointer<Page> &page : std::as_const(m_slots))
        delete page.data();
}

void Pages::registerKind(PageGroup group, const PageLayout &layout, Factory factory)
{
    // Mistakes in the program's own tables, found at start before any page is shown.
    const QString &kind = layout.kind;
    if (kind.isEmpty())
        qFatal("register page kind: a layout without a kind name");
    if (m_kinds.contains(kind))
        qFatal("register page kind: %s is registered twice", qPrintable(kind));
    if (!factory)
        qFatal("register page kind: %s has no factory", qPrintable(kind));
    if (const QString fault = layoutFault(layout); !fault.isEmpty())
        qFatal("page kind %s: %s", qPrintable(kind), qPrintable(fault));
    m_kinds.insert(kind, {group, std::move(factory)});
    // After the last kind of its group, so that the list stays group by group.
    qsizetype at = 0;
    while (at < m_order.size() && m_kinds.value(m_order.at(at)).group <= group)
        ++at;
    m_order.insert(at, kind);
}

QStringList Pages::kinds() const
{
    return m_order;
}

std::optional<PageGroup> Pages::group(const QString &kind) const
{
    const auto found = m_kinds.constFind(kind);
    if (found == m_kinds.constEnd())
        return std::nullopt;
    return found->group;
}

Page *Pages::show(const QString &kind)
{
    if (m_ended)
        return nullptr;
    Page *page = instance(kind);
    if (!page) {
        const auto found = m_kinds.constFind(kind);
        // Every page kind a handler names is registered: asking for another is a mistake
        // in the program.
        if (found == m_kinds.constEnd())
            qFatal("show page: no page kind %s is registered", qPrintable(kind));
        page = found->factory(*this);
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
        return; // the program has ended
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
    for (const QString &kind : m_order)
        if (Page *page = instance(kind))
            pages << page;
    return pages;
}

} // namespace lm
