// standin-server [--port N] [--authid TEXT]
// Plays the driving-school service on loopback with the demo answers under fixtures/ and the
// demo world of demo/ (DemoWorld): schools, lessons, exam places, exams, the demo coach and
// notices, with every learner's bookings, ratings and complaints kept while it runs.
// The credential comes from --authid, else STANDIN_AUTHID, else the stand-in's default.
// --hostile NAME answers every request with one bad answer of the hostile table instead;
// with --hostile-codes A,B only the requests with those codes get it (the record spoilers
// too), the others their demo answers.
#include "standin/DemoWorld.h"
#include "standin/HostileAnswers.h"
#include "standin/ServiceStandin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("standin-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the driving-school service."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                                  QStringLiteral("N"), QStringLiteral("18080"));
    QCommandLineOption authidOption(QStringLiteral("authid"),
                                    QStringLiteral("Tenant credential that requests must carry."),
                                    QStringLiteral("TEXT"));
    QCommandLineOption fixturesOption(QStringLiteral("fixtures"), QStringLiteral("Folder of answer files."),
                                      QStringLiteral("DIR"), QStringLiteral(STANDIN_FIXTURES_DIR));
    parser.addOption(portOption);
    parser.addOption(authidOption);
    QCommandLineOption hostileOption(QStringLiteral("hostile"),
                                     QStringLiteral("Answer every request with this bad answer: %1.")
                                         .arg([] {
                                             QStringList names;
                                             for (const auto& c : standin::HostileAnswers::table() +
                                                                      standin::HostileAnswers::recordTable())
                                                 names << c.name;
                                             names.removeDuplicates();
                                             return names.join(QStringLiteral(", "));
                                         }()),
                                     QStringLiteral("NAME"));
    QCommandLineOption hostileCodesOption(QStringLiteral("hostile-codes"),
                                          QStringLiteral("Give the bad answer to these request codes only."),
                                          QStringLiteral("CODE,CODE"));
    parser.addOption(fixturesOption);
    parser.addOption(hostileOption);
    parser.addOption(hostileCodesOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "standin-server: bad port\n");
        return 2;
    }

    standin::ServiceStandin server(parser.value(authidOption), parser.value(fixturesOption));
    standin::DemoWorld::install(server, parser.value(fixturesOption));
    if (parser.isSet(hostileOption)) {
        const auto hostile = standin::HostileAnswers::named(parser.value(hostileOption));
        if (hostile.name.isEmpty()) {
            std::fprintf(stderr, "standin-server: no such hostile answer\n");
            return 2;
        }
        if (parser.isSet(hostileCodesOption))
            standin::HostileAnswers::install(server, hostile,
                                             parser.value(hostileCodesOption).split(QLatin1Char(','), Qt::SkipEmptyParts));
        else
            standin::HostileAnswers::install(server, hostile);
    }
    if (server.start(quint16(port)) == 0) {
        std::fprintf(stderr, "standin-server: cannot listen on port %u\n", port);
        return 1;
    }
    std::printf("standin-server: serving %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
