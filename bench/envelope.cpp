// Cost of the request envelope and of reading a large answer, next to a bare parse.
#include "core/KTSingletonClass.h"
#include "core/ServiceRequest.h"
#include "platform/data/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QByteArray answerWithRecords(int count)
{
    QJsonArray datas;
    for (int i = 0; i < count; ++i) {
        datas.append(QJsonObject{
            {"schoolcode", QStringLiteral("JX%1").arg(571000 + i)},
            {"schoolname", QStringLiteral("杭州第%1驾校").arg(i)},
            {"address", QStringLiteral("西湖区文三路%1号").arg(i)},
            {"lon", "120.123456"},
            {"lat", "30.654321"},
            {"score", QString::number(3 + i % 3)},
            {"phone", "0571-88886666"},
        });
    }
    return QJsonDocument(QJsonObject{{"code", "1"}, {"msg", ""}, {"datas", datas}}).toJson(QJsonDocument::Compact);
}

void BM_BuildEnvelope(benchmark::State& state)
{
    const QJsonObject params{{"uid", "xueyuan01"},      {"schoolcode", "JX0571001"}, {"province", "浙江省"},
                             {"city", "杭州市"},         {"county", "西湖区"},        {"lon", "120.123456"},
                             {"lat", "30.654321"},      {"sorttype", "1"},          {"page", "1"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(KTSingletonClass::paragramerForJson(params));
}
BENCHMARK(BM_BuildEnvelope);

void BM_ReadAnswer(benchmark::State& state)
{
    const QByteArray body = answerWithRecords(int(state.range(0)));
    for (auto _ : state) {
        const QJsonObject answer = ui::Json::parseObject(body);
        qsizetype names = 0;
        const bool accepted = ServiceRequest::isAccepted(answer);
        for (const QJsonValue& record : ServiceRequest::records(answer))
            names += record.toObject().value(QStringLiteral("schoolname")).toString().size();
        benchmark::DoNotOptimize(accepted);
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadAnswer)->Arg(1000);

void BM_BareDocumentParse(benchmark::State& state)
{
    const QByteArray body = answerWithRecords(int(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        qsizetype names = 0;
        for (const QJsonValue& record : document.object().value(QStringLiteral("datas")).toArray())
            names += record.toObject().value(QStringLiteral("schoolname")).toString().size();
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_BareDocumentParse)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
