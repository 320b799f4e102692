#include "lessons/KTOrderCell.h"

#include "core/Read.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/scenes/ViewLoader.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW(KTOrderCell);

KTOrderCell::KTOrderCell(QWidget* parent) : ui::TableViewCell(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View*) { buttonClicked(); });
}

KTOrderCell* KTOrderCell::load()
{
    return ui::ViewLoader::load<KTOrderCell>(QStringLiteral("KTOrderCell"));
}

ui::Label* KTOrderCell::lab_Name() const { return outlet<ui::Label>(QStringLiteral("lab_Name")); }
ui::Label* KTOrderCell::lab_Teacher() const { return outlet<ui::Label>(QStringLiteral("lab_Teacher")); }
ui::Label* KTOrderCell::lab_Type() const { return outlet<ui::Label>(QStringLiteral("lab_Type")); }
ui::Label* KTOrderCell::subjectLabel() const { return outlet<ui::Label>(QStringLiteral("subjectLabel")); }

void KTOrderCell::setLine(ui::Label* label, QString& stored, const QString& format, const QString& text)
{
    // A new cell's label shows nothing yet, so the first text is always written.
    if (text == stored && !stored.isNull())
        return;
    if (label)
        label->setText(format.arg(text));
    stored = text;
}

void KTOrderCell::setStr_Name(const QString& text)
{
    setLine(lab_Name(), str_Name_, QStringLiteral("培训驾校：%1"), text);
}

void KTOrderCell::setStr_Teacher(const QString& text)
{
    setLine(lab_Teacher(), str_Teacher_, QStringLiteral("培训教练：%1"), text);
}

void KTOrderCell::setStr_Type(const QString& text)
{
    setLine(lab_Type(), str_Type_, QStringLiteral("培训类型：%1"), text);
}

void KTOrderCell::setStr_subject(const QString& text)
{
    QString line = QStringLiteral("培训科目：");
    switch (Read::integer(text)) {
    case 2: line += QStringLiteral("科目二"); break;
    case 3: line += QStringLiteral("科目三"); break;
    default: break;
    }
    if (ui::Label* label = subjectLabel())
        label->setText(line);
    str_subject_ = text;
}

void KTOrderCell::buttonClicked()
{
    if (btnClicked_)
        btnClicked_(this);
}
