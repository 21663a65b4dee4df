#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace lm {

class Page;
class Platform;

enum class PageGroup { Section, About, Sheet, Comic, Unknown };

// The instance slots of the 80 page kinds and the operations through which pages meet:
// show page, unload page, page switch, quit and end program.
class Pages {
public:
    using Factory = std::function<Page *(Pages &)>;

    explicit Pages(Platform &platform);
    ~Pages();
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    // The 80 page kind names, in their groups' order.
    static const QStringList &allKinds();
    static PageGroup group(const QString &kind);

    void registerKind(const QString &kind, Factory factory);
    bool isRegistered(const QString &kind) const;

    // show page: creates the kind's one instance if its slot is empty, then shows it.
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

    Platform &m_platform;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Page>> m_slots;
    bool m_ended = false;
};

} // namespace lm
