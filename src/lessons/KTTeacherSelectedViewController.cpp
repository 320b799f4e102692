#include "lessons/KTTeacherSelectedViewController.h"

#include "core/KTSingletonClass.h"
#include "lessons/KTOrderTeacherViewController.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Button.h"
#include "StyleNames.h"

UI_REGISTER_VIEW_CONTROLLER(KTTeacherSelectedViewController);

namespace {

struct Group {
    int first;
    int count;
};
constexpr Group kSex{int(KTOrderTeacherViewController::kSexTag), 3};
constexpr Group kAge{int(KTOrderTeacherViewController::kAgeTag), 6};
constexpr Group kStar{int(KTOrderTeacherViewController::kStarTag), 6};

bool inGroup(const Group& group, int tag)
{
    return tag >= group.first && tag < group.first + group.count;
}

}  // namespace

KTTeacherSelectedViewController::KTTeacherSelectedViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::View* KTTeacherSelectedViewController::view_Back() const
{
    return outlet(QStringLiteral("view_Back"));
}

void KTTeacherSelectedViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    const KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
    index_Sex_ = session->index_Sex();
    index_Age_ = session->index_Age();
    index_Star_ = session->index_Star();
    colourGroup(kSex.first, kSex.count, index_Sex_);
    colourGroup(kAge.first, kAge.count, index_Age_);
    colourGroup(kStar.first, kStar.count, index_Star_);
}

void KTTeacherSelectedViewController::colourGroup(int first, int count, qint64 chosen)
{
    ui::View* back = view_Back();
    if (!back)
        return;
    for (int tag = first; tag < first + count; ++tag) {
        if (auto* button = back->viewWithTag<ui::Button>(tag))
            button->setTitleColor(tag == chosen ? Style::accent() : Style::darkGrey(), ui::ControlState::Normal);
    }
}

void KTTeacherSelectedViewController::buttonClicked(ui::View* sender)
{
    if (!sender)
        return;
    const int tag = sender->tag();
    if (inGroup(kSex, tag)) {
        index_Sex_ = tag;
        colourGroup(kSex.first, kSex.count, index_Sex_);
    } else if (inGroup(kAge, tag)) {
        index_Age_ = tag;
        colourGroup(kAge.first, kAge.count, index_Age_);
    } else if (inGroup(kStar, tag)) {
        index_Star_ = tag;
        colourGroup(kStar.first, kStar.count, index_Star_);
    } else if (tag == kSaveTag) {
        KTSingletonClass* session = KTSingletonClass::shareSingletonClass();
        session->setIndex_Sex(index_Sex_);
        session->setIndex_Age(index_Age_);
        session->setIndex_Star(index_Star_);
        backAction();
    } else {
        popOnBackButton(sender);
    }
}
