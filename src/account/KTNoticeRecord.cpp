#include "account/KTNoticeRecord.h"

std::vector<const Value::FieldTable*> KTNoticeRecord::fieldTables() const
{
    static const FieldTable table = {
        textOrEmptyField("str_Name", &KTNoticeRecord::str_Name, false).fromEntry("name"),
        textOrEmptyField("str_Time", &KTNoticeRecord::str_Time, false).fromEntry("time"),
        textOrEmptyField("str_From", &KTNoticeRecord::str_From, false).fromEntry("from"),
        textOrEmptyField("str_Content", &KTNoticeRecord::str_Content, false).fromEntry("content"),
    };
    return {&table};
}
