// Cost of the request envelope and of reading a large answer, next to a bare parse.
#include "core/KTSingletonClass.h"
#include "core/PagedList.h"
#include "core/ServiceRequest.h"
#include "platform/data/Json.h"
#include "schools/KTConplaintModel.h"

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

// A list answer of 3.5 MB of empty records ({}), about 1.2 million: the parse alone (0), the
// parse and records made for the first rows up to the list ceiling (1), and for every record (2).
void BM_AnswerOfAMillionEmptyRecords(benchmark::State& state)
{
    QByteArray body = R"({"code":"1","msg":"","datas":[{})";
    while (body.size() < 3 * 1024 * 1024 + 512 * 1024)
        body += ",{}";
    body += "]}";
    for (auto _ : state) {
        const QJsonArray records = ServiceRequest::records(ui::Json::parseObject(body));
        qsizetype rows = records.size();
        if (state.range(0) == 1)
            rows = Value::filledList<KTConplaintModel>(records).size();
        else if (state.range(0) == 2)
            rows = Value::filledList<KTConplaintModel>(records, records.size()).size();
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = double(rows);
    }
}
BENCHMARK(BM_AnswerOfAMillionEmptyRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
