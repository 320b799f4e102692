#include "home/KTRootMenuHeader.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/data/ImageLoader.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/scenes/ViewLoader.h"

UI_REGISTER_VIEW(KTRootMenuHeader);

KTRootMenuHeader::KTRootMenuHeader(QWidget* parent) : ui::View(parent)
{
    registerAction(QStringLiteral("backClicked"), [this](ui::View*) { backClicked(); });
}

KTRootMenuHeader* KTRootMenuHeader::installWithHead(const QString& head, const QString& title, Handle handle)
{
    auto* header = ui::ViewLoader::load<KTRootMenuHeader>(QStringLiteral("KTRootMenuHeader"));
    if (!header)
        return nullptr;
    header->imgV_Head_ = header->outlet<ui::ImageView>(QStringLiteral("imgV_Head"));
    header->lab_Content_ = header->outlet<ui::Label>(QStringLiteral("lab_Content"));
    ui::ImageLoader::shared().setImage(header->imgV_Head_, head, ui::Image::named(QStringLiteral("A_RootMenuImage_HeaderImg")));
    if (header->lab_Content_)
        header->lab_Content_->setText(title);
    if (handle)
        header->aHandle_ = std::move(handle);
    return header;
}

void KTRootMenuHeader::backClicked()
{
    if (aHandle_)
        aHandle_(this);
}
