#include "account/KTNotificationModels.h"

#include "account/KTNoticeRecord.h"

KTNotificationModels KTNotificationModels::modelsWithRecord(const KTNoticeRecord& record)
{
    KTNotificationModels models;
    if (!record.str_Content.isEmpty())
        models.aViewHeight = KTCellViewContain::baseHeight() + KTCellViewContain::extraHeightForContent(record.str_Content);
    return models;
}
