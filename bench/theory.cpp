// Cost of reading a question bank: the whole bank for practice and a random draw for a mock
// exam, through the bank readers and as the screens take them, next to a bare sqlite3 loop
// over the same rows.
#include "BenchApplication.h"
#include "theory/Subject1DB.h"
#include "theory/Subject4Db.h"
#include "theory/TheorySubject.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kSubject1Rows = 1500;
constexpr int kSubject4Rows = 1000;

void exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Banks of the shipped banks' shape: question texts of some length, Chinese throughout.
struct Banks {
    QTemporaryDir dir;
    QString subject1 = dir.filePath("subject_1.sqlite");
    QString subject4 = dir.filePath("subject_4.sqlite");

    Banks()
    {
        sqlite3* db = nullptr;
        sqlite3_open(subject1.toUtf8().constData(), &db);
        exec(db, "CREATE TABLE subject (id INTEGER PRIMARY KEY, category TEXT, type INTEGER, question TEXT,"
                 " photo TEXT, a TEXT, b TEXT, c TEXT, d TEXT, answer TEXT, main TEXT)");
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO subject VALUES (?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
        for (int i = 1; i <= kSubject1Rows; ++i) {
            const bool choice = i % 2;
            const QList<QByteArray> values{
                "交通法规", choice ? "1" : "0",
                QStringLiteral("第%1题：驾驶机动车在道路上行驶，遇到这种情况时，驾驶人应当怎样做才符合规定？").arg(i).toUtf8(),
                i % 5 ? QByteArray() : QByteArray("s1_sign"), "减速慢行，注意观察", "加速通过",
                "鸣喇叭示意", "停车等待", choice ? "A" : "Y", "1"};
            sqlite3_bind_int(insert, 1, i);
            for (int c = 0; c < values.size(); ++c) {
                if (values[c].isNull())
                    sqlite3_bind_null(insert, c + 2);
                else
                    sqlite3_bind_text(insert, c + 2, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);

        sqlite3_open(subject4.toUtf8().constData(), &db);
        exec(db, "CREATE TABLE question_select (pk INTEGER PRIMARY KEY, sub TEXT, qtype INTEGER, ttype INTEGER,"
                 " title TEXT, img TEXT, stype TEXT, a TEXT, b TEXT, c TEXT, d TEXT, answer TEXT, resolve TEXT,"
                 " status TEXT, correct TEXT, wrong TEXT)");
        exec(db, "BEGIN");
        sqlite3_prepare_v2(db, "INSERT INTO question_select VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                           nullptr);
        for (int i = 1; i <= kSubject4Rows; ++i) {
            const QList<QByteArray> values{
                "安全文明驾驶", QByteArray::number(i % 3), QByteArray::number(i % 4),
                QStringLiteral("第%1题：在这种天气条件下驾驶机动车，以下做法正确的是？").arg(i).toUtf8(),
                "s4_clip", "0", "开启近光灯", "降低车速", "加大跟车距离", "频繁变更车道",
                i % 3 == 2 ? "ABC" : "A",
                "恶劣天气条件下应降低车速，开启灯光，加大与前车的距离，不得频繁变更车道。", "0", "0", "0"};
            sqlite3_bind_int(insert, 1, i);
            for (int c = 0; c < values.size(); ++c)
                sqlite3_bind_text(insert, c + 2, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);

        Subject1DB::setBankPathForTesting(subject1);
        Subject4Db::setBankPathForTesting(subject4);
    }
};

Banks& banks()
{
    static Banks b;
    return b;
}

// The floor: open read-only, step through the rows and copy every column out as text.
int bareLoop(const QString& path, const char* sql, int columns)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int rows = 0;
    QList<QString> texts;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            texts.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c)) : QString());
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(texts);
    return rows;
}

void BM_Subject1WholeBank(benchmark::State& state)
{
    banks();
    for (auto _ : state) {
        auto list = Subject1DB::getallSubject1();
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kSubject1Rows);
}
BENCHMARK(BM_Subject1WholeBank)->Unit(benchmark::kMicrosecond);

void BM_Subject1WholeBankBareSqlite(benchmark::State& state)
{
    const QString path = banks().subject1;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLoop(path, "select * from subject", 11));
    state.SetItemsProcessed(state.iterations() * kSubject1Rows);
}
BENCHMARK(BM_Subject1WholeBankBareSqlite)->Unit(benchmark::kMicrosecond);

// What the practice screen loads: the bank turned into pages' questions.
void BM_Subject4PracticeQuestions(benchmark::State& state)
{
    banks();
    for (auto _ : state) {
        auto questions = TheorySubject::subjectFour().allQuestions();
        benchmark::DoNotOptimize(questions);
    }
    state.SetItemsProcessed(state.iterations() * kSubject4Rows);
}
BENCHMARK(BM_Subject4PracticeQuestions)->Unit(benchmark::kMicrosecond);

void BM_Subject4WholeBankBareSqlite(benchmark::State& state)
{
    const QString path = banks().subject4;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLoop(path, "select * from question_select", 16));
    state.SetItemsProcessed(state.iterations() * kSubject4Rows);
}
BENCHMARK(BM_Subject4WholeBankBareSqlite)->Unit(benchmark::kMicrosecond);

// A mock exam's draw: the random reader, and the set as the exam screen takes it.
void BM_Subject1ExamDraw(benchmark::State& state)
{
    banks();
    for (auto _ : state) {
        auto list = Subject1DB::getRandom100Subject1();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_Subject1ExamDraw)->Unit(benchmark::kMicrosecond);

void BM_Subject1ExamQuestions(benchmark::State& state)
{
    banks();
    for (auto _ : state) {
        auto questions = TheorySubject::subjectOne().examQuestions();
        benchmark::DoNotOptimize(questions);
    }
}
BENCHMARK(BM_Subject1ExamQuestions)->Unit(benchmark::kMicrosecond);

void BM_Subject1ExamDrawBareSqlite(benchmark::State& state)
{
    const QString path = banks().subject1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareLoop(path, "select *,random(*) random from subject ORDER BY random LIMIT 100", 11));
}
BENCHMARK(BM_Subject1ExamDrawBareSqlite)->Unit(benchmark::kMicrosecond);

void BM_Subject4ExamDraw(benchmark::State& state)
{
    banks();
    for (auto _ : state) {
        auto list = Subject4Db::getRandom50Subject1();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_Subject4ExamDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
