#pragma once
#include "account/KTCellViewContain.h"

#include <QPointer>

class NoticeRecord;

// What a notice shows beneath its title row: the message view that shows it while its row is
// on screen (none otherwise) and that view's height (0 for a notice without content, which
// shows its title only).
class KTNotificationModels {
public:
    QPointer<KTCellViewContain> aViewContent;
    float aViewHeight = 0;

    static KTNotificationModels modelsWithRecord(const NoticeRecord& record);
};
