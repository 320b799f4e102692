#pragma once
#include <QDate>
#include <QString>

namespace ui {

// Dates as the text "yyyy-MM-dd" in the Gregorian calendar with ASCII digits, whatever the
// phone's calendar and locale (a Thai or Arabic locale changes neither the year nor the
// digits): the form the service reads and sends.
class DateText {
public:
    // "2016-03-05"; an invalid date gives "".
    static QString format(const QDate& date);
    // The wall clock's local date (Clock::today()) in that form.
    static QString today();
};

}  // namespace ui
