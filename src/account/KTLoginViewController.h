#pragma once
#include "app/KTSuperViewController.h"
#include "platform/text/TextField.h"

#include <QPointer>

namespace ui {
class Button;
class ImageView;
struct Notification;
}  // namespace ui

// The sign-in screen, first screen of the presented stack "Nav_Login": user id, password, the
// remember-me switch, and the way to registration and password reset (storyboard segues).
class KTLoginViewController : public KTSuperViewController, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    // Tags of the scene's views.
    enum Tag {
        kTagClose = kBackTag,  // closes the sign-in stack
        kTagRemember = 19911023,
        kTagEndEditing = 19911024,
        kTagLogin = 19911027,
        kTagUidField = 19941022,
        kTagPasswordField = 19941023,
        kTagCheckMark = 19991022,
    };
    // On a short screen the form moves up while the keyboard is shown.
    static constexpr float kFormTopWithKeyboard = 0;
    static constexpr float kFormTop = 65;
    static constexpr double kFormMoveDuration = 0.28;

    explicit KTLoginViewController(QObject* parent = nullptr);

    void viewDidLoad() override;

    void flashViewScroll();
    void buttonClicked(ui::View* sender);
    void keyboardWillShow(const ui::Notification& notification);
    void keyboardWillHide(const ui::Notification& notification);
    bool textFieldShouldReturn(ui::TextField* textField) override;

    ui::View* ctrl_Middle() const { return ctrl_Middle_; }
    ui::View* view_Bottom() const { return view_Bottom_; }
    bool bol_Remember() const { return bol_Remember_; }

    ui::TextField* uidField() const;
    ui::TextField* passwordField() const;
    ui::ImageView* checkMark() const;

private:
    void signIn();
    void toggleRemember();
    void moveForm(float y);

    QPointer<ui::View> ctrl_Middle_;
    QPointer<ui::View> view_Bottom_;
    bool bol_Remember_ = false;
};
