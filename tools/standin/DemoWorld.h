#pragma once
#include "standin/ServiceStandin.h"

#include <QString>

namespace standin {

// The whole demo world on one stand-in, as `standin-server` plays it: the schools and their
// pages, every school's lessons, the exam places and exams, the demo coach, the learner's
// bookings and training hours, ratings and complaints, and the notices. The answers that must
// agree share one store: a class booked is in the learner's bookings, in his recent
// bookings, in the coach's lessons to come, and no longer offered; a complaint about an exam
// carries the exam's date and place.
class DemoWorld {
public:
    static void install(ServiceStandin& standin, const QString& fixturesDir = QStringLiteral(STANDIN_FIXTURES_DIR));
};

}  // namespace standin
