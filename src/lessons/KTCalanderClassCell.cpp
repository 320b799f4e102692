#include "lessons/KTCalanderClassCell.h"

#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW(KTCalanderClassCell);

namespace {
// Shows and stores a text unless it is the one stored (a first empty text is shown too).
void showText(QString& stored, const QString& value, ui::Label* label, const QString& shown)
{
    if (!stored.isNull() && stored == value)
        return;
    if (label)
        label->setText(shown);
    stored = value.isNull() ? QStringLiteral("") : value;
}
}  // namespace

KTCalanderClassCell::KTCalanderClassCell(QWidget* parent) : ui::TableViewCell(parent)
{
    registerAction(QStringLiteral("buttonCliked"), [this](ui::View*) { buttonCliked(); });
}

ui::Label* KTCalanderClassCell::lab_ClassName() const { return outlet<ui::Label>(QStringLiteral("lab_ClassName")); }
ui::Label* KTCalanderClassCell::lab_Time() const { return outlet<ui::Label>(QStringLiteral("lab_Time")); }
ui::Label* KTCalanderClassCell::lab_Price() const { return outlet<ui::Label>(QStringLiteral("lab_Price")); }

void KTCalanderClassCell::setStr_ClassName(const QString& value)
{
    showText(str_ClassName_, value, lab_ClassName(), value);
}

void KTCalanderClassCell::setStr_Time(const QString& value)
{
    showText(str_Time_, value, lab_Time(), value);
}

void KTCalanderClassCell::setStr_Money(const QString& value)
{
    showText(str_Money_, value, lab_Price(), value + QStringLiteral("元"));
}

void KTCalanderClassCell::buttonCliked()
{
    if (orederClicked_)
        orederClicked_(this);
}
