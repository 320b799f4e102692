#include "account/NoticeRecord.h"

std::vector<const Value::FieldTable*> NoticeRecord::fieldTables() const
{
    static const FieldTable table = {
        textOrEmptyField("str_Name", &NoticeRecord::str_Name, false).fromEntry("name"),
        textOrEmptyField("str_Time", &NoticeRecord::str_Time, false).fromEntry("time"),
        textOrEmptyField("str_From", &NoticeRecord::str_From, false).fromEntry("from"),
        textOrEmptyField("str_Content", &NoticeRecord::str_Content, false).fromEntry("content"),
    };
    return {&table};
}
