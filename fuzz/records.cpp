// The record fillers: every record class filled from every record of an answer (the answer
// itself too), read back as a dictionary, and the archived ones archived and read again.
#include "FuzzInput.h"
#include "account/NoticeRecord.h"
#include "core/KTB_UserModel.h"
#include "core/KTUserInfo.h"
#include "core/QMUserAppsModel.h"
#include "core/QMUserModel.h"
#include "core/ServiceRequest.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_LearnTypeModel.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_TeacherCommentModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTE_WaiteModel.h"
#include "platform/data/KeyedArchive.h"
#include "schools/KTConplaintModel.h"
#include "schools/KTSchoolConplaintModel.h"

namespace {

template <class Record>
void fill(const QJsonObject& dict)
{
    const auto record = Value::filled<Record>(dict);
    const QJsonObject values = record->values();
    if (record->className().isEmpty())
        return;
    ui::KeyedArchiver archiver(record->className());
    record->encode(archiver);
    // What the archive writes it must read back as it was.
    if (!archiver.readsBack())
        return;
    const auto archive = ui::KeyedUnarchiver::fromData(archiver.encodedData(), record->className());
    if (!archive)
        fuzz::broken("an archive that reads back could not be read");
    Record restored;
    restored.decode(*archive);
    ui::KeyedArchiver again(record->className());
    restored.encode(again);
    if (again.values() != archiver.values())
        fuzz::broken("a record read from its archive archives differently");
}

void fillAll(const QJsonObject& dict)
{
    fill<NoticeRecord>(dict);
    fill<KTB_UserModel>(dict);
    fill<KTUserInfo>(dict);
    fill<QMUserAppsModel>(dict);
    fill<QMUserModel>(dict);
    fill<KTE_HistoryModel>(dict);
    fill<KTE_LearnModel>(dict);
    fill<KTE_LearnTypeModel>(dict);
    fill<KTE_SubjectModel>(dict);
    fill<KTE_TeacherClassModel>(dict);
    fill<KTE_TeacherCommentModel>(dict);
    fill<KTE_TeacherModel>(dict);
    fill<KTE_WaiteModel>(dict);
    fill<KTConplaintModel>(dict);
    fill<KTSchoolConplaintModel>(dict);
    KTUserInfo::withAnswer(dict);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject answer = fuzz::answer(data, size);
    fillAll(answer);
    // A few records are enough to reach every shape; more only slow each run down.
    const QJsonArray records = ServiceRequest::records(answer);
    for (qsizetype i = 0; i < qMin<qsizetype>(records.size(), 4); ++i)
        fillAll(records.at(i).toObject());
    return 0;
}
