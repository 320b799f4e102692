#include "account/KTLoginViewController.h"

#include "core/FormCheck.h"
#include "core/RememberedLogin.h"
#include "core/KTSingletonClass.h"
#include "platform/system/WeakRef.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/ImageView.h"
#include "platform/text/Keyboard.h"
#include "platform/system/NotificationCenter.h"
#include "platform/navigation/Screen.h"
#include "platform/data/UserDefaults.h"

UI_REGISTER_VIEW_CONTROLLER(KTLoginViewController);

KTLoginViewController::KTLoginViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

ui::TextField* KTLoginViewController::uidField() const
{
    return ctrl_Middle_ ? ctrl_Middle_->viewWithTag<ui::TextField>(kTagUidField) : nullptr;
}

ui::TextField* KTLoginViewController::passwordField() const
{
    return ctrl_Middle_ ? ctrl_Middle_->viewWithTag<ui::TextField>(kTagPasswordField) : nullptr;
}

ui::ImageView* KTLoginViewController::checkMark() const
{
    return ctrl_Middle_ ? ctrl_Middle_->viewWithTag<ui::ImageView>(kTagCheckMark) : nullptr;
}

void KTLoginViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    ctrl_Middle_ = outlet(QStringLiteral("ctrl_Middle"));
    view_Bottom_ = outlet(QStringLiteral("view_Bottom"));
    for (ui::TextField* field : {uidField(), passwordField()})
        if (field)
            field->setDelegate(this);

    flashViewScroll();

    if (RememberedLogin::isRememberOn()) {
        if (ui::TextField* field = uidField())
            field->setText(RememberedLogin::rememberedUid());
        if (ui::TextField* field = passwordField())
            field->setText(RememberedLogin::rememberedPassword());
        if (ui::ImageView* mark = checkMark())
            mark->setHighlighted(true);
    }
}

void KTLoginViewController::flashViewScroll()
{
    moveToFoot(view_Bottom_);
    if (isShortScreen()) {
        // Observers go away with this screen.
        ui::NotificationCenter& center = ui::NotificationCenter::defaultCenter();
        center.addObserver(this, ui::KeyboardWillShowNotification,
                           [this](const ui::Notification& n) { keyboardWillShow(n); });
        center.addObserver(this, ui::KeyboardWillHideNotification,
                           [this](const ui::Notification& n) { keyboardWillHide(n); });
    }
}

void KTLoginViewController::buttonClicked(ui::View* sender)
{
    if (!sender)
        return;
    switch (sender->tag()) {
    case kTagClose:
        dismissViewController(true);
        break;
    case kTagRemember:
        toggleRemember();
        break;
    case kTagEndEditing:
        view()->endEditing();
        break;
    case kTagLogin:
        signIn();
        break;
    default:
        break;
    }
}

void KTLoginViewController::toggleRemember()
{
    ui::ImageView* mark = checkMark();
    if (!mark)
        return;
    mark->setHighlighted(!mark->isHighlighted());
    bol_Remember_ = mark->isHighlighted();
    RememberedLogin::setRememberOn(bol_Remember_);
    ui::UserDefaults::standard().synchronize();
}

void KTLoginViewController::signIn()
{
    ui::TextField* uid = uidField();
    ui::TextField* password = passwordField();
    if (!uid || !password)
        return;
    // The texts go out as typed: a blank is a character like any other.
    if (!FormCheck::allPass({
            {uid->text().isEmpty(), "请输入您的用户名", uid},
            {password->text().isEmpty(), "请输入您的密码", password},
        }))
        return;
    view()->endEditing();

    KTSingletonClass::sendLoginWithUid(uid->text(), password->text(), bol_Remember_,
                                       ui::guard(this, [this] { dismissViewController(true); }));
}

void KTLoginViewController::keyboardWillShow(const ui::Notification&)
{
    moveForm(kFormTopWithKeyboard);
}

void KTLoginViewController::keyboardWillHide(const ui::Notification&)
{
    moveForm(kFormTop);
}

void KTLoginViewController::moveForm(float y)
{
    ui::View* form = ctrl_Middle_;
    if (!form)
        return;
    ui::View::animate(kFormMoveDuration, ui::guard(form, [form, y] {
        ui::Rect frame = form->frame();
        frame.y = y;
        form->setFrame(frame);
    }));
}

bool KTLoginViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (textField && textField->tag() == kTagUidField) {
        if (ui::TextField* next = passwordField())
            next->becomeFirstResponder();
    } else if (textField) {
        textField->resignFirstResponder();
    }
    return true;
}
