#pragma once
#include "standin/ServiceStandin.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace standin {

// A service gone wrong: every request, whatever its path, gets the same bad answer. Each case
// of the table is one way an answer can be broken.
class HostileAnswers {
public:
    struct Case {
        QString name;  // a word or two, usable as a command-line value
        Reply reply;
        // When set, the bad answer is made from the answer the code would get otherwise (the
        // demo answer) instead of `reply`: its records spoiled, multiplied or stretched.
        std::function<Reply(const Reply& sound, ServiceStandin& server)> spoil = {};
    };

    // Bytes an answer made from a sound one may reach: under the application's answer limit
    // (4 MB), so that the application reads it whole.
    static constexpr qsizetype kSpoiledBodyLimit = 3 * 1024 * 1024 + 512 * 1024;
    // Characters a "long-strings" text is stretched to at most.
    static constexpr qsizetype kLongStringLength = 200000;
    // The picture name a "big-pictures" answer points every picture at.
    static constexpr const char* kBigPictureName = "hostile-big.png";

    // Bytes of the huge body; far over any answer a client should take.
    static constexpr qsizetype kHugeBodySize = 64 * 1024 * 1024;

    // The table: an empty body, a truncated one, a wrong content type, wrong-typed fields of
    // the envelope ("wrong-types": an accepted answer, "wrong-types-refused": a refusal), a
    // refusal whose message is one line of 1 MB, a huge body (its length announced), a body
    // that never ends, a connection reset, a garbage status line and a redirect elsewhere.
    static QList<Case> table();
    // The bad answers given to chosen request codes, made from the sound answer where they
    // carry records: a refusal, a refusal with a 1 MB message, every field of the records of a
    // wrong type ("wrong-typed-fields"), every text of them long, thousands of records, as many empty records as the
    // answer limit lets through, hostile texts (markup, scripts, control characters), every
    // picture a big one; and the transport faults of table() (a reset, a body that never
    // ends, a garbage status line).
    static QList<Case> recordTable();
    // The case of either table with that name, or an empty name when there is none. A name
    // means one case: the record table reuses the transport faults under their own names.
    static Case named(const QString& name);
    // From now on the server answers every request with the case's reply.
    static void install(ServiceStandin& server, const Case& hostile);
    // From now on the server answers requests with these codes only with the bad answer; the
    // other requests keep their answers.
    static void install(ServiceStandin& server, const Case& hostile, const QStringList& codes);

    HostileAnswers() = delete;
};

}  // namespace standin
