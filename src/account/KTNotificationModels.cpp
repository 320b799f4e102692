#include "account/KTNotificationModels.h"

#include "account/NoticeRecord.h"

KTNotificationModels KTNotificationModels::modelsWithRecord(const NoticeRecord& record)
{
    KTNotificationModels models;
    if (!record.str_Content.isEmpty())
        models.aViewHeight = KTCellViewContain::baseHeight() + KTCellViewContain::extraHeightForContent(record.str_Content);
    return models;
}
