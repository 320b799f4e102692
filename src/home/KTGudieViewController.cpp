#include "home/KTGudieViewController.h"

#include "home/KTC_WebLoad.h"
#include "home/KTGuideListViewController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/Storyboard.h"

UI_REGISTER_VIEW_CONTROLLER(KTGudieViewController);

void KTGudieViewController::buttonClicked(ui::View* sender)
{
    if (sender && KTC_WebLoad::sectionTags().contains(sender->tag())) {
        performSegue(QStringLiteral("SEGUE_PUSH_GuideList"), sender);
        return;
    }
    BannerSectionScreen::buttonClicked(sender);
}

void KTGudieViewController::prepareForSegue(ui::StoryboardSegue& segue, QObject* sender)
{
    auto* list = qobject_cast<KTGuideListViewController*>(segue.destination);
    if (!list)
        return;
    // A sender outside the table gives a list with no rows and no title.
    auto* button = qobject_cast<ui::View*>(sender);
    const int tag = button ? button->tag() : 0;
    list->setArr_DataSource(KTC_WebLoad::sectionRecords(tag));
    list->setStr_Title(KTC_WebLoad::sectionTitle(tag));
}
