// The lesson records: fill rules, the past-booking row heights, the class records of the
// timetable and the calendar.
#include "core/KTSingletonClass.h"
#include "core/Read.h"
#include "lessons/KTE_HistoryModel.h"
#include "lessons/KTE_LearnModel.h"
#include "lessons/KTE_SubjectModel.h"
#include "lessons/KTE_TeacherClassModel.h"
#include "lessons/KTE_TeacherModel.h"
#include "lessons/KTE_WaiteModel.h"
#include "lessons/KTZ_Common.h"
#include "platform/views/Font.h"
#include "platform/views/View.h"
#include "support/Harness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace {

class RecordsTest : public ui::test::AppTest {};

TEST_F(RecordsTest, FillRulesByField)
{
    struct Case {
        const char* what;
        QJsonValue value;
        QString coachImg;  // "text or empty"
        qint64 stars;      // integer
    };
    const std::vector<Case> cases = {
        {"text", QJsonValue("http://img/1.png"), "http://img/1.png", 0},
        {"null", QJsonValue(QJsonValue::Null), "", 0},
        {"number", QJsonValue(123), "123", 123},
        {"text 4", QJsonValue("4"), "4", 4},
        {"number 4", QJsonValue(4), "4", 4},
        {"blank, 4, letter", QJsonValue(" 4x"), " 4x", 4},
        {"list", QJsonValue(QJsonArray{1}), "[1]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto coach = KTE_TeacherModel::withAnswer(QJsonObject{{"coachimg", c.value}, {"coachstar", c.value}}, "3");
        EXPECT_EQ(coach->str_coachImg(), c.coachImg);
        EXPECT_EQ(coach->index_coachstar(), c.stars);
        EXPECT_EQ(coach->subject(), "3");
    }
    // Absent entries leave the fields as a new record has them.
    const auto bare = KTE_TeacherModel::withAnswer(QJsonObject{}, "2");
    EXPECT_TRUE(bare->str_coachImg().isNull());
    EXPECT_EQ(bare->index_teachage(), 0);
    EXPECT_TRUE(Read::textAsItComes(bare->str_coachname()).isNull());

    // "Unchanged" keeps the value as it came; null counts as no value.
    const auto booking = KTE_LearnModel::withAnswer(
        QJsonObject{{"coachname", 12}, {"schoolname", QJsonValue::Null}, {"subject", "2"}, {"schoolcode", "JX1"}});
    EXPECT_EQ(booking->str_coachname(), QJsonValue(12));
    EXPECT_TRUE(booking->str_schoolname().isUndefined());
    EXPECT_EQ(Read::textOrEmpty(booking->str_schoolname()), "");
    EXPECT_EQ(booking->str_subjcet(), QJsonValue("2"));
    EXPECT_EQ(booking->str_schoolcode(), QJsonValue("JX1"));
}

TEST_F(RecordsTest, WaitingBookingSubjectNameAndFlags)
{
    struct Case {
        QJsonValue subject, paystatus;
        QString name;
        bool paid;
    };
    const std::vector<Case> cases = {
        {"3", "1", "科目三", true},
        {QJsonValue::Null, "0", "", false},
        {"7", QJsonValue::Null, "", false},
        {1, 1, "科目一", true},
    };
    for (const Case& c : cases) {
        const auto waiting = KTE_WaiteModel::withAnswer(
            QJsonObject{{"subject", c.subject}, {"paystatus", c.paystatus}, {"cancleable", "1"}, {"price", "85.5"}});
        EXPECT_EQ(waiting->str_Subject(), c.name) << Read::textOrEmpty(c.subject).toStdString();
        EXPECT_EQ(waiting->bol_paystatus(), c.paid);
        EXPECT_TRUE(waiting->bol_cancleable());
        EXPECT_EQ(waiting->str_Price(), QJsonValue("85.5"));
    }
}

TEST_F(RecordsTest, PastBookingRowHeights)
{
    const QFont font = ui::systemFont(12);
    const float reference = KTSingletonClass::boundingRectWithSize(260, font, "2015年 ");
    const QString longText = QString(60, QChar(0x5B66));  // several lines at width 260
    const float longGrowth = KTSingletonClass::boundingRectWithSize(260, font, longText) - reference;
    ASSERT_GT(longGrowth, 0);

    struct Case {
        const char* what;
        QJsonValue comment, reply;
        float height, commentAdd, replyAdd;
    };
    const std::vector<Case> cases = {
        {"no comment, a reply", "", "谢谢", 70, 0, 0},
        {"null comment", QJsonValue::Null, "谢谢", 70, 0, 0},
        {"absent comment", QJsonValue::Undefined, QJsonValue::Undefined, 70, 0, 0},
        {"one-line comment", "很好", "", 105, 0, 0},
        {"one-line comment and reply", "很好", "谢谢", 140, 0, 0},
        {"long comment", longText, "", 105 + longGrowth, longGrowth, 0},
        {"long comment and reply", longText, longText, 140 + 2 * longGrowth, longGrowth, longGrowth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject entry{{"coachname", "王建国"}, {"orderid", "O1"}};
        if (!c.comment.isUndefined())
            entry["comment"] = c.comment;
        if (!c.reply.isUndefined())
            entry["reply"] = c.reply;
        const auto past = KTE_HistoryModel::withAnswer(entry);
        EXPECT_FLOAT_EQ(past->flt_Height(), c.height);
        EXPECT_FLOAT_EQ(past->flt_commenAdd(), c.commentAdd);
        EXPECT_FLOAT_EQ(past->flt_ReplayAdd(), c.replyAdd);
    }
}

TEST_F(RecordsTest, WorkDatesAndClassesOfTheTimetableAndTheCalendar)
{
    const QJsonObject workdate{
        {"date", "2016-03-08"},
        {"subject", "2"},
        {"duties", QJsonArray{QJsonObject{{"dutyid", "D1"}, {"starttime", "08:00"}, {"endtime", "10:00"}, {"price", 120}},
                              QJsonObject{{"dutyid", "D2"}, {"subject", "3"}}, 7}}};
    const auto date = KTE_SubjectModel::withAnswer(workdate);
    EXPECT_EQ(date->str_date(), QJsonValue("2016-03-08"));
    EXPECT_EQ(date->str_subject(), QJsonValue("2"));
    const auto duties = date->arr_duties();
    ASSERT_EQ(duties.size(), 3);
    EXPECT_EQ(duties[0]->str_dutyid(), QJsonValue("D1"));
    EXPECT_EQ(duties[0]->str_price(), QJsonValue(120));
    EXPECT_EQ(duties[1]->str_dutyid(), QJsonValue("D2"));
    EXPECT_TRUE(Read::textAsItComes(duties[2]->str_dutyid()).isNull());  // an entry that is no dictionary
    // The timetable's classes have no class name, not even from a class's own "subject".
    for (const auto& duty : duties)
        EXPECT_TRUE(Read::textAsItComes(duty->str_ClassName()).isNull());

    const auto calendar = KTE_TeacherClassModel::withCalendarEntry(workdate["duties"].toArray()[0].toObject(),
                                                                   workdate["subject"]);
    EXPECT_EQ(calendar->str_ClassName(), QJsonValue("2"));
    EXPECT_EQ(calendar->str_dutyid(), QJsonValue("D1"));

    for (const QJsonValue& bad : {QJsonValue(QJsonValue::Null), QJsonValue("x"), QJsonValue(QJsonObject{})})
        EXPECT_TRUE(KTE_SubjectModel::withAnswer(QJsonObject{{"duties", bad}})->arr_duties().isEmpty());
}

TEST_F(RecordsTest, PreparedCommentRowKeepsItsViewUntilARowTakesIt)
{
    QPointer<ui::View> loose = new ui::View(ui::Rect{0, 0, 320, 90});
    QPointer<ui::View> taken = new ui::View(ui::Rect{0, 0, 320, 60});
    ui::View parent;
    {
        KTZ_Common first;
        first.setView_Temp(loose);
        first.setFlt_Height(90);
        EXPECT_EQ(first.view_Temp(), loose.data());
        KTZ_Common second;
        second.setView_Temp(taken);
        parent.addSubview(taken);
    }
    ui::test::processEvents();
    EXPECT_TRUE(loose.isNull());
    EXPECT_FALSE(taken.isNull());
}

}  // namespace
