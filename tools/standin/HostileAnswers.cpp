#include "standin/HostileAnswers.h"

namespace standin {

namespace {
Reply make(QByteArray body, Reply::Transport transport = Reply::Transport::Complete)
{
    Reply reply;
    reply.body = std::move(body);
    reply.transport = transport;
    return reply;
}
}  // namespace

QList<HostileAnswers::Case> HostileAnswers::table()
{
    const QByteArray accepted = R"({"code":"1","msg":"","datas":[]})";

    Reply wrongType = make(accepted);
    wrongType.contentType = "application/octet-stream";

    QByteArray huge;
    huge.reserve(kHugeBodySize);
    huge += R"({"code":"1","msg":")";
    huge += QByteArray(kHugeBodySize - huge.size() - 2, 'x');
    huge += R"("})";

    Reply redirect = make(accepted);
    redirect.status = 302;
    redirect.location = "http://127.0.0.1:1/elsewhere";

    return {
        {QStringLiteral("empty"), make(QByteArray())},
        {QStringLiteral("truncated"), make(R"({"code":"1","msg":"好","datas":[{"uid":"u1"}]})", Reply::Transport::Truncated)},
        {QStringLiteral("content-type"), wrongType},
        {QStringLiteral("wrong-types"), make(R"({"code":"1","msg":7,"datas":{"uid":7,"imgpath":[]}})")},
        {QStringLiteral("wrong-types-refused"), make(R"({"code":1,"msg":["x"],"datas":"none"})")},
        {QStringLiteral("long-message"),
         make(R"({"code":"0","msg":")" + QByteArray(1024 * 1024, 'm') + R"(","datas":[]})")},
        {QStringLiteral("huge"), make(huge)},
        {QStringLiteral("endless"), make(R"({"code":"1","msg":")" + QByteArray(64 * 1024, 'x'), Reply::Transport::Endless)},
        {QStringLiteral("reset"), make(accepted, Reply::Transport::Close)},
        {QStringLiteral("garbage-status"), make("HTTP/1.1 2OO OK\r\n\r\n" + accepted, Reply::Transport::Raw)},
        {QStringLiteral("redirect"), redirect},
    };
}

HostileAnswers::Case HostileAnswers::named(const QString& name)
{
    for (const Case& c : table())
        if (c.name == name)
            return c;
    return {};
}

void HostileAnswers::install(ServiceStandin& server, const Case& hostile)
{
    const Reply reply = hostile.reply;
    server.setOverride([reply](const Request&) { return reply; });
}

}  // namespace standin
