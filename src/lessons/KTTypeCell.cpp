#include "lessons/KTTypeCell.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Button.h"

UI_REGISTER_VIEW(KTTypeCell);

KTTypeCell::KTTypeCell(QWidget* parent) : ui::TableViewCell(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View*) { buttonClicked(); });
}

KTTypeCell* KTTypeCell::load()
{
    return ui::ViewLoader::load<KTTypeCell>(QStringLiteral("KTTypeCell"));
}

ui::Button* KTTypeCell::btn_Type() const
{
    return outlet<ui::Button>(QStringLiteral("btn_Type"));
}

void KTTypeCell::setStr_Name(const QString& name)
{
    // A new cell has no name yet, so the first one is always written.
    if (name == str_Name_ && !str_Name_.isNull())
        return;
    if (ui::Button* button = btn_Type()) {
        button->setTitle(name, ui::ControlState::Normal);
        button->setTitle(name, ui::ControlState::Highlighted);
        button->setTitle(name, ui::ControlState::Selected);
    }
    str_Name_ = name;
}

void KTTypeCell::buttonClicked()
{
    if (btnClicked_)
        btnClicked_(this);
}
