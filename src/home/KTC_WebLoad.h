#pragma once
#include <QList>
#include <QString>

// One guide article: its title, the full path of its page in the application package (empty
// when the package has no such page) and its position in its section, from 1.
class KTC_WebLoad {
public:
    QString str_Name;
    QString str_Location;
    qint64 index_Tag = 0;

    // A new record whose location is the package path of the page "location.html".
    static KTC_WebLoad webLoadModelWithName(const QString& name, const QString& location, qint64 tag);

    // The guide's sections, keyed by the tag of the guide page's section button (19911023 to
    // 19911027). The section's title, empty for a tag outside the table.
    static QString sectionTitle(int tag);
    // The section's articles in table order, built anew at each call; none for a tag outside
    // the table.
    static QList<KTC_WebLoad> sectionRecords(int tag);
    // The buttons' tags, in order.
    static QList<int> sectionTags();
};
