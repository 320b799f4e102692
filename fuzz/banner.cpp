// The banner builder: the items of a banner answer on the short and the tall screen.
#include "FuzzInput.h"
#include "core/QMSingleTool.h"
#include "platform/navigation/Screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject answer = fuzz::answer(data, size);
    for (const float height : {480.0f, 568.0f}) {
        ui::Screen::main().setSize({320, height});
        const auto items = QMSingleTool::bannerItemsWithAnswer(answer);
        if (!items)
            continue;
        for (qsizetype i = 0; i < items->size(); ++i) {
            const BannerItem& item = items->at(i);
            if (item.imageUrl.isEmpty() || item.link.isEmpty())
                fuzz::broken("a banner item without its picture or link");
            if (item.tag != QMSingleTool::kFirstBannerTag + int(i))
                fuzz::broken("banner tags out of order");
        }
    }
    return 0;
}
