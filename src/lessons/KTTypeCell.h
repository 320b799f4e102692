#pragma once
#include "platform/lists/TableViewCell.h"

#include <QPointer>
#include <functional>

namespace ui {
class Button;
}

// A training type row (view file "KTTypeCell"): one button titled with the type's name.
class KTTypeCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using Clicked = std::function<void(KTTypeCell* cell)>;

    explicit KTTypeCell(QWidget* parent = nullptr);
    // A new cell from the view file, or nullptr when the file cannot be loaded.
    static KTTypeCell* load();

    ui::Button* btn_Type() const;
    QString str_Name() const { return str_Name_; }
    // A new name becomes the button's title in the normal, highlighted and selected states.
    void setStr_Name(const QString& name);
    void setBtnClicked(Clicked clicked) { btnClicked_ = std::move(clicked); }
    void buttonClicked();

private:
    QString str_Name_;
    Clicked btnClicked_;
};
