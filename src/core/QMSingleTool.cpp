#include "core/QMSingleTool.h"

#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "core/Value.h"
#include "platform/data/Reachability.h"
#include "platform/navigation/Screen.h"
#include "platform/views/BannerCarousel.h"
#include "platform/system/Device.h"

#include <QImage>
#include <QPixmap>

#include <QJsonArray>
#include <algorithm>

QMSingleTool* QMSingleTool::sharedInstance()
{
    static QMSingleTool* const instance = new QMSingleTool;  // initialised once, thread-safe
    return instance;
}

double QMSingleTool::systemVersionNumber(const QString& version)
{
    // The leading number, as a string's double value reads it: blanks, a sign, digits with an
    // optional fraction ("8", "8.1", ".5"); whatever follows is ignored, no number reads 0.
    // A plain scan: it runs at launch, where a regular expression's compilation is felt.
    qsizetype at = 0;
    while (at < version.size() && version.at(at).isSpace())
        ++at;
    const qsizetype start = at;
    if (at < version.size() && (version.at(at) == u'+' || version.at(at) == u'-'))
        ++at;
    const auto digitsFrom = [&version](qsizetype from) {
        qsizetype end = from;
        while (end < version.size() && version.at(end) >= u'0' && version.at(end) <= u'9')
            ++end;
        return end;
    };
    const qsizetype integerEnd = digitsFrom(at);
    qsizetype end = integerEnd;
    if (end < version.size() && version.at(end) == u'.') {
        const qsizetype fractionEnd = digitsFrom(end + 1);
        if (integerEnd > at || fractionEnd > end + 1)
            end = fractionEnd;
    }
    if (end == integerEnd && integerEnd == at)
        return 0.0;
    return QStringView(version).mid(start, end - start).toDouble();
}

bool QMSingleTool::ios7OrLater()
{
    return systemVersionNumber(ui::Device::currentDevice().systemVersion()) >= 7;
}

ui::Image QMSingleTool::createImageWithColor(const QColor& color)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return ui::Image(QPixmap::fromImage(image));
}

bool QMSingleTool::isNetworkEnable()
{
    return ui::Reachability::isInternetReachable() || ui::Reachability::isLocalWiFiReachable();
}

QColor QMSingleTool::colorWithHexString(const QString& text)
{
    QString hex = text.trimmed().toUpper();
    if (hex.size() < 6)
        return QColor(0, 0, 0, 0);
    if (hex.startsWith(QLatin1String("0X")))
        hex.remove(0, 2);
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    return KTSingletonClass::getColor(hex);  // six digits, else the clear colour
}

unsigned QMSingleTool::getCurrentResolution()
{
    const ui::Screen& screen = ui::Screen::main();
    const double pixels = double(screen.bounds().height) * double(screen.scale());
    if (pixels <= 640)
        return 1;
    if (pixels >= 960)
        return 2;
    return 0;
}

std::optional<QList<BannerItem>> QMSingleTool::bannerItemsWithAnswer(const QJsonObject& answer)
{
    const QJsonArray records = answer.value(QLatin1String("datas")).toArray();
    if (records.isEmpty())
        return std::nullopt;

    QList<BannerItem> items;
    const unsigned screenClass = getCurrentResolution();
    if (screenClass != 1 && screenClass != 2)
        return items;
    // The records past the pictures a banner shows are not looked at, nor those past the
    // ceiling of a list of records.
    const qsizetype count = std::min<qsizetype>(records.size(), Value::kMaxListRecords);
    for (qsizetype i = 0; i < count && items.size() < ui::BannerCarousel::kMaximumPages; ++i) {
        const QJsonValue value = records.at(i);
        const QJsonObject record = value.toObject();
        const QString picture = Read::textOrEmpty(record, QLatin1String(screenClass == 1 ? "imageurl_640" : "imageurl_960"));
        const QString link = Read::textOrEmpty(record, QStringLiteral("weburl"));
        // Picture and link belong to the same record: a record that lacks either is left out
        // rather than letting the later links slide onto the wrong pictures.
        if (picture.isEmpty() || link.isEmpty())
            continue;
        BannerItem item;
        item.imageUrl = picture;
        item.tag = kFirstBannerTag + int(items.size());
        item.link = link;
        items.append(item);
    }
    return items;
}
