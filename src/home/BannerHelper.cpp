#include "home/BannerHelper.h"

#include "core/QMBaseTool.h"
#include "core/QMRootViewScrollImagesRequest.h"
#include "core/QMSingleTool.h"
#include "core/QMUserModel.h"
#include "home/QMRootScrollWebViewController.h"
#include "platform/system/WeakRef.h"
#include "platform/data/Json.h"
#include "platform/views/BannerCarousel.h"
#include "platform/views/Image.h"
#include "platform/views/ImageView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Screen.h"
#include "platform/scenes/Storyboard.h"

void BannerHelper::fillCarousel(KTSuperViewController* screen, ui::BannerCarousel* carousel, const QJsonObject& answer)
{
    if (!carousel)
        return;
    const auto items = QMSingleTool::bannerItemsWithAnswer(answer);
    QList<ui::CarouselItem> pictures;
    QStringList links;
    if (items) {
        for (const BannerItem& item : *items) {
            pictures << ui::CarouselItem{item.title, item.imageUrl, item.tag};
            links << item.link;
        }
    }
    carousel->setPlaceholder(ui::Image::named(QStringLiteral("tempImg")));
    carousel->setItems(pictures, 0);
    carousel->setTapHandler(ui::guard(screen, [screen, links](int index, int) {
        if (index >= 0 && index < links.size())
            openWebPage(screen, links[index]);
    }));
}

void BannerHelper::fillBanner(KTSuperViewController* screen, ui::BannerCarousel* carousel, Rule rule)
{
    if (!carousel)
        return;
    const auto fill = ui::guard(screen, ui::guard(carousel, [screen, carousel](const QJsonObject& answer) {
        fillCarousel(screen, carousel, answer);
    }));
    const QJsonValue cached = QMBaseTool::currentUserInfo()->imagesJson();
    const bool hasCache = cached.isObject();

    if (rule == Rule::NetworkFirst && !QMSingleTool::isNetworkEnable()) {
        if (hasCache)
            fillCarousel(screen, carousel, cached.toObject());
        return;
    }
    if (rule == Rule::CacheFirst && hasCache) {
        fillCarousel(screen, carousel, cached.toObject());
        return;
    }
    QMRootViewScrollImagesRequest::getTopScrollViewImagesRequestSuccess([fill, rule](const QJsonObject& answer) {
        auto record = QMBaseTool::currentUserInfo();
        if (rule == Rule::NetworkFirst)
            fill(answer);
        // Only an answer of a banner's size goes into the archive, and only one the archive
        // can hold (one that reads back): otherwise the archived one stays.
        if (ui::Json::compactSize(answer, kMaximumCachedBytes) <= kMaximumCachedBytes) {
            const QJsonValue previous = record->imagesJson();
            record->setImagesJson(answer);
            if (!QMBaseTool::saveUserInfo(record))
                record->setImagesJson(previous);
        }
        if (rule == Rule::CacheFirst)
            fill(answer);
    });
}

void BannerHelper::openWebPage(KTSuperViewController* screen, const QString& link)
{
    if (screen)
        screen->pushScreen<QMRootScrollWebViewController>([&](auto& page) { page.setWebUrl(link); });
}
