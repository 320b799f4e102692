#include "platform/system/NotificationCenter.h"

#include <algorithm>

namespace ui {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, Handler handler)
{
    entries_.push_back({next_++, owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      return (e.owner == owner || e.owner.isNull())
                                          && (name.isEmpty() || e.name == name);
                                  }),
                   entries_.end());
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    const Notification note{name, object, userInfo};
    // Observers may add or remove observers while being told; walk a snapshot of ids.
    std::vector<quint64> ids;
    for (const Entry& e : entries_)
        if (e.name == name)
            ids.push_back(e.id);
    for (quint64 id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end())
            continue;
        if (it->owner.isNull()) {
            entries_.erase(it);
            continue;
        }
        Handler handler = it->handler;
        handler(note);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.name == name && !e.owner.isNull(); }));
}

}  // namespace ui
