// The service stand-in itself: decoding a form and the credential check.
#include "StandinFixture.h"

namespace standin_test {
namespace {

TEST(StandinForm, DecodesLikeABrowserForm)
{
    using Fields = QList<QPair<QString, QString>>;
    struct Case {
        QByteArray body;
        Fields fields;
    };
    const QList<Case> cases{
        {"a=b+c", {{"a", "b c"}}},
        {"a=b%2Bc", {{"a", "b+c"}}},
        {"a=%E6%9D%8E%E6%98%8E", {{"a", QStringLiteral("李明")}}},
        {"x=1&&y=2&", {{"x", "1"}, {"y", "2"}}},
        {"flag&k=", {{"flag", ""}, {"k", ""}}},
        {"k=a%3Db%26c", {{"k", "a=b&c"}}},
        {"k%20name=v", {{"k name", "v"}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standin::ServiceStandin::decodeForm(c.body), c.fields) << c.body.constData();
}

TEST(StandinCredential, RefusedBeforeAnyHandler)
{
    standin::ServiceStandin server(kAuthid);
    ASSERT_NE(server.start(0), 0);
    bool handlerRan = false;
    server.setHandler("KRQM1025", [&](const standin::Request&) {
        handlerRan = true;
        return standin::Reply::answer("1", "");
    });
    const QJsonObject refused = post(server, "KRQM1025", {{"uid", "u"}}, "someone:else");
    EXPECT_FALSE(handlerRan);
    EXPECT_EQ(refused.value("code").toString(), "0");
    EXPECT_EQ(refused.value("msg").toString(), QStringLiteral("authid 无效"));
    EXPECT_EQ(refused.value("datas").toArray(), QJsonArray());

    EXPECT_EQ(post(server, "KRQM1025", {{"uid", "u"}}).value("code").toString(), "1");
    EXPECT_TRUE(handlerRan);
}

}  // namespace
}  // namespace standin_test
