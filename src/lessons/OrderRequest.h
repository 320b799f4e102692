#pragma once
#include <QJsonObject>
#include <QString>

class KTE_TeacherClassModel;
class QObject;
namespace ui {
class AlertViewDelegate;
}

// Booking a class ("KRQM3040"), from the timetable and from the calendar alike: no
// confirmation; the progress overlay "正在获取" with its mask while it runs; "uid" of the
// signed-in user, "dutyid" of the class and the sending screen's school code as
// "schoolcode". An accepted booking shows the booking rules in an alert without tag or
// delegate; a refusal the alert with the answer's "msg", tag 19951023 and the screen as
// delegate; a transport failure "获取信息失败，请检查网络". Nothing else changes: the same
// class can be booked again, which sends again.
class OrderRequest {
public:
    static const QString kCode;           // "KRQM3040"
    static const QString kSuccessMessage;  // the booking rules

    // The parameters, in order; an unset value goes as the empty text.
    static QJsonObject parameters(const KTE_TeacherClassModel& duty, const QString& schoolCode);
    static void send(const KTE_TeacherClassModel& duty, const QString& schoolCode, ui::AlertViewDelegate* delegate,
                     QObject* owner);
};
