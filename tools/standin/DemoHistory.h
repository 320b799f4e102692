#pragma once
#include "standin/DemoBookings.h"
#include "standin/ServiceStandin.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

namespace standin {

// The demo learner's class bookings (demo/history.json) and the requests answered from them;
// another learner has only the bookings he makes while the stand-in runs:
//   - "KRQM3045" / "KRQM3055": the learner's waiting bookings (the demo learner's 23 of the
//     file) with his own bookings of the run (DemoBookings), soonest first, and his past ones
//     (the demo learner's 27, latest first), in pages of 10 by "page" from 1; a page past the
//     end, or one that is not a whole number, is empty;
//   - "KRQM3065": the learner's rating of the past booking "orderid" (one record with
//     "skill", "attitude", "health" and "comment"; none while it is unrated);
//   - "KRQM3060": rates an unrated past booking of the learner with "skill", "attitude" and
//     "health" (1 to 5 each) and "content"; the rating is kept while the stand-in runs and
//     the booking is listed as rated from then on. A second rating is refused with
//     "该订单已评价".
// A booking's "orderid" is the learner's uid, "-" and the booking's id in the file ("B" and
// its number for a booking of the run); an order
// that is not one of the learner's own past bookings is refused with "订单不存在", and a
// request without a "uid" with "请先登录". "${DAY±n}" dates count from the stand-in's today.
// The demo learner's bookings with the demo coach are the coach's lessons with him (DemoCoach).
class DemoHistory {
public:
    static constexpr int kPageSize = 10;
    static inline const QString kRatedTwice = QStringLiteral("该订单已评价");
    static inline const QString kUnknownOrder = QStringLiteral("订单不存在");
    static inline const QString kNoUser = QStringLiteral("请先登录");
    // The demo learner, whose bookings the file holds.
    static inline const QString kLearner = QStringLiteral("xueyuan01");

    explicit DemoHistory(const QJsonObject& data,
                         std::shared_ptr<DemoBookings> bookings = std::make_shared<DemoBookings>());
    // The file's content; an empty object when it cannot be read.
    static QJsonObject load(const QString& path = QStringLiteral(STANDIN_DEMO_DIR "/history.json"));
    // Installs the four handlers on the stand-in, sharing one DemoHistory, over the stand-in's
    // bookings; the file's waiting bookings keep the demo learner and their coaches busy at their times.
    static void install(ServiceStandin& standin, const QJsonObject& data = load());

    Reply waiting(const Request& request, const QDate& today) const;
    Reply past(const Request& request) const;
    Reply rating(const Request& request) const;
    Reply rate(const Request& request);

    // Every booking of a list as the learner `uid` gets it; the past ones with their dates
    // not yet filled in.
    QJsonArray waitingBookings(const QString& uid, const QDate& today) const;
    QJsonArray pastBookings(const QString& uid) const;
    // The demo learner's waiting (`past` false) or past bookings of the file `data` as the
    // lessons they are, dated from `today`, in the file's order.
    static QList<DemoBooking> lessonsOf(const QJsonObject& data, bool past, const QDate& today);

private:
    // The file's bookings of the list ("waiting" or "past") that the learner has.
    QJsonArray entriesOf(const QString& uid, const char* list) const;
    // The file's past booking behind an order id of the learner, or an empty object.
    QJsonObject pastEntry(const QString& uid, const QString& orderid) const;
    // The refusal of a rating request without a learner or for an order that is not one of
    // his past bookings; otherwise none, and `entry` is the booking's file entry.
    std::optional<Reply> refusal(const QString& uid, const QString& orderid, QJsonObject* entry) const;

    QJsonObject data_;
    std::shared_ptr<DemoBookings> bookings_;
    // The ratings sent while running: by uid, then by order id.
    QHash<QString, QHash<QString, QJsonObject>> ratings_;
};

}  // namespace standin
