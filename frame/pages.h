#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lm {

class Page;
class Platform;

struct PageLayout;

// The four groups of page kinds, in the order in which they are listed.
enum class PageGroup { Section, About, Sheet, Comic };

// The registry of page kinds, their instance slots, and the operations through which pages
// meet: show page, unload page, page switch, quit and end program.
class Pages {
public:
    using Factory = std::function<Page *(Pages &)>;

    explicit Pages(Platform &platform);
    ~Pages();
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    // Registers a page kind of the group under the name its designed layout gives; the
    // factory builds its one instance. A name registered twice, or a layout that cannot be
    // built (layoutFault), stops the program with a message.
    void registerKind(PageGroup group, const PageLayout &layout, Factory factory);
    // The registered kinds, group by group, in the order they were registered.
    QStringList kinds() const;
    // The group of a registered kind; std::nullopt for a name that is none.
    std::optional<PageGroup> group(const QString &kind) const;

    // show page: creates the kind's one instance if its slot is empty, then shows it;
    // nullptr once the program has ended. A kind that is not registered stops the program.
    Page *show(const QString &kind);
    // unload page: destroys the page's window and empties its slot. When no slot holds an
    // instance any more, the program ends.
    void unload(Page *page);
    // page switch: shows the target, then unloads the calling page.
    void switchTo(Page *from, const QString &target);
    // quit: unloads the calling page, then ends the program.
    void quit(Page *from);
    // end program: every page goes at once.
    void endProgram();

    Page *instance(const QString &kind) const;
    QList<Page *> loaded() const;
    bool ended() const { return m_ended; }
    Platform &platform() const { return m_platform; }

private:
    void destroy(Page *page);

    struct Kind {
        PageGroup group;
        Factory factory;
    };
    Platform &m_platform;
    QHash<QString, Kind> m_kinds;
    QStringList m_order; // names, group by group
    QHash<QString, QPointer<Page>> m_slots;
    bool m_ended = false;
};

} // namespace lm
