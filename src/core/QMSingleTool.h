#pragma once
#include "core/BannerItem.h"
#include "platform/views/Image.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The tool singleton: the push service's identifiers, and class-level helpers for network
// reachability, colours from hex text, the screen class of the banner pictures and the banner
// items of a banner answer.
class QMSingleTool {
public:
    // The one instance, made on first use (safe from any thread).
    static QMSingleTool* sharedInstance();

    QString appid() const { return appid_; }
    void setAppid(const QString& value) { appid_ = value; }
    QString channel_id() const { return channel_id_; }
    void setChannel_id(const QString& value) { channel_id_ = value; }
    QString user_id() const { return user_id_; }
    void setUser_id(const QString& value) { user_id_ = value; }

    // A system version read as a number: the leading decimal number of the text ("8.1.2" is
    // 8.1, "10.3" is 10.3, a text without one is 0).
    static double systemVersionNumber(const QString& version);
    // The system version, read as a number, is 7 or more.
    static bool ios7OrLater();
    // A 1 x 1 point image filled with the colour.
    static ui::Image createImageWithColor(const QColor& color);

    // The internet, or else the local Wi-Fi network, is reachable.
    static bool isNetworkEnable();

    // "#50acce", " 0X50ACCE ", "0X#50ACCE" ...: blanks and line breaks trimmed, a leading "0X"
    // and then a leading "#" dropped (any letter case); six hexadecimal digits give the opaque
    // colour (a pair that is not hexadecimal counts as 0), anything else the clear colour.
    static QColor colorWithHexString(const QString& text);

    // Screen class of the banner pictures by the main screen's height in pixels (height in
    // points times scale): up to 640 gives 1, 960 and more gives 2, anything between 0.
    static unsigned getCurrentResolution();

    // Banner items of a banner answer: one per record of "datas" that has both a link
    // ("weburl") and a picture for this screen class ("imageurl_640" on class 1,
    // "imageurl_960" on class 2), in record order, tagged 19921022 + index, and no more than
    // a banner shows (ui::BannerCarousel::kMaximumPages) from the first Value::kMaxListRecords
    // records. No result when "datas" is absent or empty; an empty list on a class-0 screen.
    static std::optional<QList<BannerItem>> bannerItemsWithAnswer(const QJsonObject& answer);

    static constexpr int kFirstBannerTag = 19921022;

private:
    QMSingleTool() = default;
    QMSingleTool(const QMSingleTool&) = delete;
    QMSingleTool& operator=(const QMSingleTool&) = delete;

    QString appid_;
    QString channel_id_;
    QString user_id_;
};
