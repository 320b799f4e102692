#include "standin/DemoWorld.h"

#include "standin/DemoCoach.h"
#include "standin/DemoExams.h"
#include "standin/DemoHistory.h"
#include "standin/DemoLessons.h"
#include "standin/DemoNotices.h"
#include "standin/DemoRatings.h"
#include "standin/DemoSchools.h"
#include "standin/DemoTraining.h"

namespace standin {

void DemoWorld::install(ServiceStandin& standin, const QString& fixturesDir)
{
    DemoLessons::install(standin);
    DemoSchools::install(standin);
    DemoExams::install(standin);
    DemoCoach::install(standin);
    DemoRatings::install(standin, DemoSchools::load(), fixturesDir);
    DemoNotices::install(standin);
    DemoTraining::install(standin);
    DemoHistory::install(standin);
}

}  // namespace standin
