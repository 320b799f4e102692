// The record helpers: filling a record from a dictionary, and archiving its own fields.
#include "core/QMUserModel.h"
#include "core/Value.h"
#include "platform/data/KeyedArchive.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// A small record family shaped like the complaint records: the base declares "_ID" and
// "_desc", the derived record a field of its own.
class BaseRecord : public Value {
public:
    QString ID;
    QString desc;
    QString className() const override { return "BaseRecord"; }

protected:
    std::vector<const FieldTable*> fieldTables() const override { return {&baseFields()}; }
    static const FieldTable& baseFields()
    {
        static const FieldTable table = {textField("_ID", &BaseRecord::ID), textField("_desc", &BaseRecord::desc)};
        return table;
    }
};

class DerivedRecord : public BaseRecord {
public:
    QString title;
    bool urgent = false;
    QString className() const override { return "DerivedRecord"; }

protected:
    std::vector<const FieldTable*> fieldTables() const override
    {
        static const FieldTable table = {textField("_title", &DerivedRecord::title),
                                         flagField("_urgent", &DerivedRecord::urgent)};
        return {&table, &baseFields()};
    }
};

}  // namespace

TEST(Value, SetValuesFillsNamedFieldsOnlyAndLeavesTheRestAsTheyWere)
{
    QMUserModel user;
    user.setUid("old-uid");
    user.setUsername("old-name");
    user.setHasLogin(true);
    user.setAppid("app");
    user.setImagesJson(QJsonObject{{"k", "v"}});

    user.setValues(QJsonObject{{"uid", "new-uid"}, {"nofield", "x"}, {"_username", "underscored"}});
    EXPECT_EQ(user.uid(), "new-uid");
    EXPECT_EQ(user.username(), "old-name") << "entries are named without the underscore";
    EXPECT_TRUE(user.hasLogin());
    EXPECT_EQ(user.appid(), "app");
    EXPECT_EQ(user.imagesJson(), QJsonValue(QJsonObject{{"k", "v"}}));

    // Null empties a text and clears a flag; numbers reach text fields in their decimal form;
    // any JSON value reaches the JSON fields as it is.
    const QJsonArray banners{QJsonObject{{"img", "a.png"}}, 3, QJsonValue::Null};
    user.setValues(QJsonObject{{"uid", 1234567},
                               {"username", QJsonValue::Null},
                               {"phone", 13.5},
                               {"sex", 0.1},
                               {"hasLogin", QJsonValue::Null},
                               {"imagesJson", banners},
                               {"moreschool", true}});
    EXPECT_EQ(user.uid(), "1234567");
    EXPECT_TRUE(user.username().isNull());
    EXPECT_EQ(user.phone(), "13.5");
    EXPECT_EQ(user.sex(), "0.1") << "the shortest decimal form, not 17 digits";
    EXPECT_FALSE(user.hasLogin());
    EXPECT_EQ(user.imagesJson(), QJsonValue(banners));
    EXPECT_EQ(user.moreschool(), QJsonValue(true));
}

TEST(Value, SetValuesWalksBaseClassesAndRenamesIdAndDescription)
{
    DerivedRecord record;
    record.setValues(QJsonObject{{"id", "42"}, {"description", "说明"}, {"title", "标题"}, {"urgent", "Y"}});
    EXPECT_EQ(record.ID, "42");
    EXPECT_EQ(record.desc, "说明");
    EXPECT_EQ(record.title, "标题");
    EXPECT_TRUE(record.urgent);

    // The field names themselves are not entry names.
    record.setValues(QJsonObject{{"ID", "no"}, {"desc", "no"}});
    EXPECT_EQ(record.ID, "42");
    EXPECT_EQ(record.desc, "说明");
}

TEST(Value, EncodeAndDecodeCoverTheOwnClassOnly)
{
    DerivedRecord record;
    record.ID = "7";
    record.desc = "base field";
    record.title = "own field";
    record.urgent = true;

    ui::KeyedArchiver archiver(record.className());
    record.encode(archiver);
    EXPECT_EQ(archiver.values(), (QJsonObject{{"_title", "own field"}, {"_urgent", 1}}));

    const auto archive = ui::KeyedUnarchiver::fromData(archiver.encodedData(), "DerivedRecord");
    ASSERT_TRUE(archive.has_value());
    DerivedRecord restored;
    restored.ID = "kept";
    restored.decode(*archive);
    EXPECT_EQ(restored.title, "own field");
    EXPECT_TRUE(restored.urgent);
    EXPECT_EQ(restored.ID, "kept");
    EXPECT_TRUE(restored.desc.isNull());
}

namespace {

// A record shaped like the lesson records: fields filled from named entries, each by its rule.
class ClassRecord : public Value {
public:
    QString str_dutyid;
    QString str_price;

protected:
    std::vector<const FieldTable*> fieldTables() const override
    {
        static const FieldTable table = {textField("str_dutyid", &ClassRecord::str_dutyid).fromEntry("dutyid"),
                                         textField("str_price", &ClassRecord::str_price).fromEntry("price")};
        return {&table};
    }
};

class CoachRecord : public Value {
public:
    QString str_coachid;
    QString str_coachImg;
    qint64 index_coachstar = -1;
    bool bol_paystatus = false;
    QList<std::shared_ptr<ClassRecord>> arr_duties;

protected:
    std::vector<const FieldTable*> fieldTables() const override
    {
        static const FieldTable table = {
            textField("str_coachid", &CoachRecord::str_coachid).fromEntry("coachid"),
            textOrEmptyField("str_coachImg", &CoachRecord::str_coachImg).fromEntry("coachimg"),
            integerField("index_coachstar", &CoachRecord::index_coachstar).fromEntry("coachstar"),
            flagField("bol_paystatus", &CoachRecord::bol_paystatus).fromEntry("paystatus"),
            recordListField("arr_duties", &CoachRecord::arr_duties).fromEntry("duties"),
        };
        return {&table};
    }
};

}  // namespace

TEST(Value, FieldBuildersFillNamedEntriesEachByItsRule)
{
    const struct {
        const char* name;
        QJsonObject entry;
        const char* coachid;  // nullptr: no text
        const char* coachImg;
        qint64 stars;
        bool paid;
    } cases[] = {
        {"texts", {{"coachid", "c1"}, {"coachimg", "a.png"}, {"coachstar", "4"}, {"paystatus", "1"}}, "c1", "a.png", 4, true},
        {"numbers", {{"coachid", 12}, {"coachimg", 3}, {"coachstar", 4}, {"paystatus", 0}}, "12", "3", 4, false},
        {"nulls", {{"coachid", QJsonValue::Null}, {"coachimg", QJsonValue::Null}, {"coachstar", QJsonValue::Null},
                   {"paystatus", QJsonValue::Null}}, nullptr, "", 0, false},
        {"absent", {}, nullptr, nullptr, -1, false},
        {"field names are not entry names", {{"str_coachid", "x"}, {"tr_coachid", "y"}}, nullptr, nullptr, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coach = Value::filled<CoachRecord>(c.entry);
        EXPECT_EQ(coach->str_coachid.isNull(), c.coachid == nullptr);
        EXPECT_EQ(coach->str_coachid, c.coachid ? QString::fromUtf8(c.coachid) : QString());
        EXPECT_EQ(coach->str_coachImg.isNull(), c.coachImg == nullptr);
        EXPECT_EQ(coach->str_coachImg, c.coachImg ? QString::fromUtf8(c.coachImg) : QString());
        EXPECT_EQ(coach->index_coachstar, c.stars);
        EXPECT_EQ(coach->bol_paystatus, c.paid);
        EXPECT_TRUE(coach->arr_duties.isEmpty());
    }
}

TEST(Value, RecordListFieldsBuildOneRecordPerElementInOrder)
{
    const QJsonArray duties{QJsonObject{{"dutyid", "d1"}, {"price", 80}}, 5, QJsonObject{{"dutyid", "d3"}}};
    const auto coach = Value::filled<CoachRecord>(QJsonObject{{"duties", duties}});
    ASSERT_EQ(coach->arr_duties.size(), 3);
    EXPECT_EQ(coach->arr_duties[0]->str_dutyid, "d1");
    EXPECT_EQ(coach->arr_duties[0]->str_price, "80");
    EXPECT_TRUE(coach->arr_duties[1]->str_dutyid.isNull()) << "an element that is not a dictionary gives an empty record";
    EXPECT_EQ(coach->arr_duties[2]->str_dutyid, "d3");

    coach->setValues(QJsonObject{{"duties", "not a list"}});
    EXPECT_TRUE(coach->arr_duties.isEmpty());

    // A list longer than anyone scrolls keeps its first records up to the ceiling.
    const int ceiling = 2000;  // records a list keeps at most
    QJsonArray many;
    for (int i = 0; i < ceiling + 500; ++i)
        many.append(QJsonObject{{"dutyid", QString::number(i)}});
    coach->setValues(QJsonObject{{"duties", many}});
    ASSERT_EQ(coach->arr_duties.size(), ceiling);
    EXPECT_EQ(coach->arr_duties.last()->str_dutyid, QString::number(ceiling - 1));
}

TEST(Value, DictionaryListsKeepTheFirst2000RecordsAsTheyCame)
{
    // The README promises 2,000 records a list, whatever the answer holds.
    QJsonArray many;
    for (int i = 0; i < 2500; ++i)
        many.append(i == 1 ? QJsonValue(5) : QJsonValue(QJsonObject{{"n", i}, {"name", QStringLiteral("学员%1").arg(i)}}));
    const QList<QJsonObject> kept = Value::dictionaryList(many);
    ASSERT_EQ(kept.size(), 2000);
    EXPECT_EQ(kept.first(), (QJsonObject{{"n", 0}, {"name", "学员0"}})) << "a record is kept as it came";
    EXPECT_TRUE(kept.at(1).isEmpty()) << "an element that is not a dictionary gives an empty dictionary";
    EXPECT_EQ(kept.last().value("n").toInt(), 1999);

    EXPECT_EQ(Value::dictionaryList(QJsonArray{}).size(), 0);
    EXPECT_EQ(Value::dictionaryList(QJsonArray{QJsonObject{{"n", 1}}, "x"}).size(), 2);
}
