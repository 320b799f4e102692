// Bad answers for chosen request codes: those codes get them, made from the demo answer where
// they carry records, and every other request keeps its demo answer.
#include "StandinFixture.h"

#include "standin/HostileAnswers.h"

#include <QJsonDocument>

namespace standin_test {
namespace {

using HostileAnswersTest = WorldTest;

const QJsonObject kNotices{{"uid", "xueyuan01"}, {"page", "1"}};
const QJsonObject kTypes{{"uid", "xueyuan01"}, {"schoolcode", "JX028010"}};

// The demo world afresh, then the bad answer for the notices.
void install(standin::ServiceStandin& server, const char* name)
{
    standin::DemoWorld::install(server);
    const standin::HostileAnswers::Case hostile = standin::HostileAnswers::named(QString::fromLatin1(name));
    ASSERT_FALSE(hostile.name.isEmpty()) << name;
    standin::HostileAnswers::install(server, hostile, {QStringLiteral("KRQM1015")});
}

TEST_F(HostileAnswersTest, OnlyTheChosenCodesGetTheBadAnswer)
{
    const QJsonObject types = ask("KRQM3015", kTypes);
    install(*server, "refused");
    EXPECT_EQ(ask("KRQM1015", kNotices).value("code").toString(), "0");
    EXPECT_EQ(ask("KRQM3015", kTypes), types);
}

TEST_F(HostileAnswersTest, SpoiledRecordsComeFromTheDemoAnswerAndStayUnderTheAnswerLimit)
{
    const QJsonArray sound = datas("KRQM1015", kNotices);
    ASSERT_FALSE(sound.isEmpty());
    const QString firstName = sound.first().toObject().value("name").toString();

    install(*server, "thousands");
    const QJsonArray many = datas("KRQM1015", kNotices);
    EXPECT_GE(many.size(), 1000);
    EXPECT_EQ(many.at(sound.size()), sound.first());

    // A page of ten notices holds forty texts: each is stretched as far as the answer's limit
    // lets them all be.
    install(*server, "long-strings");
    const QJsonObject stretched = ask("KRQM1015", kNotices);
    const QString name = stretched.value("datas").toArray().first().toObject().value("name").toString();
    EXPECT_GT(name.size(), 25000);
    EXPECT_TRUE(name.startsWith(firstName));
    EXPECT_LT(QJsonDocument(stretched).toJson(QJsonDocument::Compact).size(), 4 * 1024 * 1024);
    // One text alone is stretched to 200,000 characters.
    standin::DemoWorld::install(*server);
    server->setHandler("KRQM1015", [](const standin::Request&) {
        return standin::Reply::answer("1", "", QJsonArray{QJsonObject{{"content", "训练场"}}});
    });
    standin::HostileAnswers::install(*server, standin::HostileAnswers::named("long-strings"), {"KRQM1015"});
    const QString alone = datas("KRQM1015", kNotices).first().toObject().value("content").toString();
    EXPECT_EQ(alone.size(), 200000);
    EXPECT_TRUE(alone.startsWith("训练场训练场"));

    install(*server, "wrong-typed-fields");
    const QJsonArray spoiled = datas("KRQM1015", kNotices);
    ASSERT_EQ(spoiled.size(), sound.size());
    const QJsonObject record = spoiled.first().toObject();
    EXPECT_EQ(record.keys(), sound.first().toObject().keys());
    for (auto it = record.begin(); it != record.end(); ++it)
        EXPECT_NE(it.value().type(), sound.first().toObject().value(it.key()).type()) << it.key().toStdString();

    install(*server, "max-count");
    const QJsonObject most = ask("KRQM1015", kNotices);
    EXPECT_EQ(most.value("code").toString(), "1");
    EXPECT_GT(most.value("datas").toArray().size(), 1000000);
    EXPECT_LT(QJsonDocument(most).toJson(QJsonDocument::Compact).size(), 4 * 1024 * 1024);
}

// A name is one case: where both tables have a name, it is the same answer, so that no case
// of one table hides a different one of the other.
TEST(HostileAnswersNames, ANameInBothTablesIsTheSameCase)
{
    const QList<standin::HostileAnswers::Case> transport = standin::HostileAnswers::table();
    for (const standin::HostileAnswers::Case& record : standin::HostileAnswers::recordTable())
        for (const standin::HostileAnswers::Case& other : transport)
            if (other.name == record.name) {
                EXPECT_FALSE(record.spoil) << record.name.toStdString() << " is made from the sound answer in one table only";
                EXPECT_EQ(record.reply.body, other.reply.body) << record.name.toStdString();
                EXPECT_EQ(record.reply.transport, other.reply.transport) << record.name.toStdString();
            }
}

}  // namespace
}  // namespace standin_test
