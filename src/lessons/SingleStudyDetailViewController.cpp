#include "lessons/SingleStudyDetailViewController.h"

#include "platform/scenes/ClassRegistry.h"

UI_REGISTER_VIEW_CONTROLLER(SingleStudyDetailViewController);

SingleStudyDetailViewController::SingleStudyDetailViewController(QObject* parent)
    : StudyRecordsScreen(parent)
{
}

void SingleStudyDetailViewController::addParams(QJsonObject& params) const
{
    params.insert(QStringLiteral("trainschoolcode"), trainschoolcode_);
}
