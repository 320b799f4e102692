#pragma once
#include "core/Value.h"

#include <QString>

// One notice of the notifications list, an object of the "KRQM1015" answer's "datas": its
// title "name", "time", the sender "from" and "content". Each value is read by its text form
// (Read::textOrEmpty): null, a missing key or a list reads as text, never as "(null)".
class NoticeRecord : public Value {
public:
    QString str_Name;
    QString str_Time;
    QString str_From;
    QString str_Content;

protected:
    std::vector<const FieldTable*> fieldTables() const override;
};
