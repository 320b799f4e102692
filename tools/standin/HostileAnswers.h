#pragma once
#include "standin/ServiceStandin.h"

#include <QList>
#include <QString>

namespace standin {

// A service gone wrong: every request, whatever its path, gets the same bad answer. Each case
// of the table is one way an answer can be broken.
class HostileAnswers {
public:
    struct Case {
        QString name;  // a word or two, usable as a command-line value
        Reply reply;
    };

    // Bytes of the huge body; far over any answer a client should take.
    static constexpr qsizetype kHugeBodySize = 64 * 1024 * 1024;

    // The table: an empty body, a truncated one, a wrong content type, wrong-typed fields (in
    // an answer and in a refusal), a refusal whose message is one line of 1 MB, a huge body (its length announced), a body
    // that never ends, a connection reset, a garbage status line and a redirect elsewhere.
    static QList<Case> table();
    // The case of that name, or an empty name when there is none.
    static Case named(const QString& name);
    // From now on the server answers every request with the case's reply.
    static void install(ServiceStandin& server, const Case& hostile);

    HostileAnswers() = delete;
};

}  // namespace standin
