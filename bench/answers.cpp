// A large service answer on its way to a screen: a list of schools of about 5 MB (and 100 KB
// for scale) sent by a server on a thread of its own, read by the HTTP client and handed to
// its completion, which takes the records and lets the answer go, as a screen does. What is
// measured is the main thread's share: the CPU time it spent on the answer from sending to
// the completion's end ("main_cpu_ms", the thread's own clock, so other load on the machine
// does not count) and the longest time it went without coming back to its event loop
// ("longest_stall_ms"). The wall time of an iteration includes the transfer and the reading
// off the main thread.
#include "BenchApplication.h"
#include "platform/data/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The service's answer to a school search, about `bytes` long.
QByteArray schoolsAnswer(qsizetype bytes)
{
    QJsonArray records;
    qsizetype size = 0;
    for (int i = 0; size < bytes; ++i) {
        const QJsonObject school{{"schoolcode", QStringLiteral("JX028%1").arg(i, 5, 10, QLatin1Char('0'))},
                                 {"schoolname", QStringLiteral("成都第%1驾校").arg(i)},
                                 {"address", QStringLiteral("成都市武侯区科华北路%1号").arg(i % 300)},
                                 {"level", QString::number(i % 5 + 1)},
                                 {"studentnum", QString::number(1000 + i % 9000)},
                                 {"longitude", 104.06 + (i % 100) * 0.001},
                                 {"latitude", 30.62 + (i % 100) * 0.001},
                                 {"logo", QStringLiteral("http://127.0.0.1/images/logo%1.png").arg(i % 30)}};
        size += QJsonDocument(school).toJson(QJsonDocument::Compact).size() + 1;
        records.append(school);
    }
    const QJsonObject answer{{"code", "1"}, {"msg", ""}, {"datas", records}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Answers every request on a loopback port with the same body, on a thread of its own, so
// none of the serving counts on the main thread.
class AnswerServer {
public:
    explicit AnswerServer(const QByteArray& body)
    {
        response_ = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~AnswerServer()
    {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    void serve()
    {
        while (!stopping_) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            readRequest(connection);
            for (qsizetype sent = 0; sent < response_.size();) {
                const ssize_t n = ::send(connection, response_.constData() + sent, size_t(response_.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
            ::shutdown(connection, SHUT_WR);
            char rest[256];
            while (::recv(connection, rest, sizeof rest, 0) > 0) {
            }
            ::close(connection);
        }
    }
    // Reads the request's head and its body (by its Content-Length).
    static void readRequest(int connection)
    {
        QByteArray request;
        char chunk[4096];
        qsizetype headEnd = -1;
        qsizetype wanted = -1;
        while (wanted < 0 || request.size() < wanted) {
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0)
                return;
            request.append(chunk, n);
            if (headEnd < 0 && (headEnd = request.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = request.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qsizetype body = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                wanted = headEnd + 4 + body;
            }
        }
    }

    QByteArray response_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

double threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void BM_ReadAnswer(benchmark::State& state)
{
    const QByteArray body = schoolsAnswer(state.range(0));
    AnswerServer server(body);
    if (!server.port()) {
        state.SkipWithError("no loopback port");
        return;
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/KRQM3030").arg(server.port());
    const QJsonObject fields{{"content", "{}"}};

    double mainCpu = 0;
    qint64 longestStall = 0;
    qsizetype records = 0;
    for (auto _ : state) {
        bool done = false;
        // The main thread's beat: the longest gap between two turns of its event loop.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 stall = 0;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            stall = std::max(stall, clock.elapsed() - last);
            last = clock.elapsed();
        });
        beat.start(1);

        const double cpuBefore = threadCpuMs();
        auto client = ui::HttpClient::create();
        client->setAcceptableContentTypes({QStringLiteral("text/plain")});
        client->setMaximumBodySize(body.size() + 1);
        client->POST(
            url, fields,
            [&](const QJsonValue& answer) {
                records = answer.toObject().value(QStringLiteral("datas")).toArray().size();
                done = true;
            },
            [&](const ui::HttpFailure& failure) {
                state.SkipWithError(failure.description.toUtf8().constData());
                done = true;
            });
        client.reset();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // What the completion let go is gone by now; the client goes with its last event.
        QCoreApplication::processEvents();
        mainCpu += threadCpuMs() - cpuBefore;
        stall = std::max(stall, clock.elapsed() - last);
        longestStall = std::max(longestStall, stall);
    }
    state.counters["answer_bytes"] = double(body.size());
    state.counters["records"] = double(records);
    state.counters["main_cpu_ms"] = mainCpu / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["longest_stall_ms"] = double(longestStall);
}
BENCHMARK(BM_ReadAnswer)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInApplication(argc, argv);
}
