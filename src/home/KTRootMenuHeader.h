#pragma once
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"
#include "platform/navigation/ViewController.h"

#include <QPointer>
#include <functional>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The head of the user menu: the user's picture and a two-line text; a tap runs the handle.
class KTRootMenuHeader : public ui::View, public ui::OutletOwner {
    Q_OBJECT
public:
    using Handle = std::function<void(KTRootMenuHeader* header)>;

    explicit KTRootMenuHeader(QWidget* parent = nullptr);

    // A new header from the view file: the picture of `head` (the placeholder until it
    // arrives, or for good when the address is empty) and the title.
    static KTRootMenuHeader* installWithHead(const QString& head, const QString& title, Handle handle);

    void backClicked();

    ui::ImageView* imgV_Head() const { return imgV_Head_; }
    ui::Label* lab_Content() const { return lab_Content_; }

private:
    QPointer<ui::ImageView> imgV_Head_;
    QPointer<ui::Label> lab_Content_;
    Handle aHandle_;
};
