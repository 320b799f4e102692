#include "account/KTCellViewContain.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Label.h"
#include "shared/TextGrowth.h"

#include <algorithm>
#include <memory>

UI_REGISTER_VIEW(KTCellViewContain);

KTCellViewContain::KTCellViewContain(QWidget* parent) : ui::View(parent) {}

KTCellViewContain* KTCellViewContain::load()
{
    return ui::ViewLoader::load<KTCellViewContain>(QStringLiteral("KTCellViewContain"));
}

ui::Label* KTCellViewContain::lab_Title() const
{
    return outlet<ui::Label>(QStringLiteral("lab_Title"));
}

ui::Label* KTCellViewContain::lab_Content() const
{
    return outlet<ui::Label>(QStringLiteral("lab_Content"));
}

ui::View* KTCellViewContain::view_Back() const
{
    return outlet<ui::View>(QStringLiteral("view_Back"));
}

ui::View* KTCellViewContain::view_ContentBack() const
{
    return outlet<ui::View>(QStringLiteral("view_ContentBack"));
}

float KTCellViewContain::extraHeightForContent(const QString& content)
{
    return std::max(0.0f, TextGrowth::of(content, QStringLiteral("消"), kContentWidth, kContentFontSize));
}

float KTCellViewContain::baseHeight()
{
    static const float height = [] {
        std::unique_ptr<KTCellViewContain> view(load());
        return view ? view->frame().height : 0.0f;
    }();
    return height;
}

void KTCellViewContain::flashViewContent(const QString& time, const QString& from, const QString& content)
{
    flashViewContent(time, from, content, extraHeightForContent(content));
}

void KTCellViewContain::flashViewContent(const QString& time, const QString& from, const QString& content, float extra)
{
    str_Time_ = time;
    str_From_ = from;
    str_Content_ = content;
    ui::View* const views[4] = {this, view_Back(), view_ContentBack(), lab_Content()};
    for (int i = 0; i < 4; ++i)
        if (fileHeights_[i] < 0 && views[i])
            fileHeights_[i] = views[i]->frame().height;

    if (ui::Label* title = lab_Title())
        title->setText(QStringLiteral("\t") + time + QStringLiteral("\t\t消息来自:") + from);
    if (ui::Label* label = lab_Content())
        label->setText(content);

    for (int i = 0; i < 4; ++i) {
        if (!views[i] || fileHeights_[i] < 0)
            continue;
        ui::Rect frame = views[i]->frame();
        frame.height = fileHeights_[i] + extra;
        views[i]->setFrame(frame);
    }
}
