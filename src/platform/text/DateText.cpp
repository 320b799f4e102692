#include "platform/text/DateText.h"

#include "platform/system/Clock.h"

namespace ui {

QString DateText::format(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // QDate's year, month and day are the Gregorian ones; asprintf writes ASCII digits and
    // never consults the locale.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString DateText::today()
{
    return format(Clock::today());
}

}  // namespace ui
