#pragma once
#include "account/CodeCountdown.h"
#include "account/VerificationCode.h"
#include "app/KTSuperViewController.h"
#include "platform/text/TextField.h"
#include "platform/views/AlertView.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class Button;
class Label;
}  // namespace ui

// Binds the signed-in account as a learner or as a coach, pushed from the personal page
// with its title. The service sends a code by SMS for the ID-card number and answers with it
// too; the typed code is compared on the device (for the number it was asked for) before the
// binding is sent. An accepted binding changes the role of the user's first school
// application in memory only; the next sign-in brings the service's own.
class KTBangdingViewController : public KTSuperViewController,
                                 public ui::TextFieldDelegate,
                                 public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagGetCode = 19911023,
        kTagBind = 19911024,
        kTagEndEditing = 19911025,
        kTagIdCardField = 19941022,
        kTagCodeField = 19941023,
        // The success alert; its button pops the screen.
        kTagDoneAlert = 19951023,
        // The service's refusals.
        kTagRefusalAlert = 19951022,
    };
    static constexpr qint64 kCountdownSeconds = 60;
    static inline const QString kTitleLearner = QStringLiteral("绑定学员");
    static inline const QString kTitleCoach = QStringLiteral("绑定教练");

    explicit KTBangdingViewController(QObject* parent = nullptr);
    ~KTBangdingViewController() override;

    void viewDidLoad() override;

    QString str_Title() const { return str_Title_; }
    void setStr_Title(const QString& title) { str_Title_ = title; }

    void buttonClicked(ui::View* sender);
    void sendCodeReauest();
    void sendBandingRequest();
    void timerStart();
    void timerUseless();
    bool textFieldShouldReturn(ui::TextField* textField) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    ui::Label* lab_Title() const { return lab_Title_; }
    ui::View* ctrl_Back() const { return ctrl_Back_; }
    ui::TextField* fieldWithTag(int tag) const;
    ui::Button* codeButton();
    qint64 index_Time() const { return countdown_.secondsLeft(); }
    const ui::Timer* timer() const { return countdown_.timer(); }

private:
    // "1" binds as a learner, "2" as a coach.
    QString bindType() const;
    QJsonObject requestParams() const;

    QString str_Title_;
    QPointer<ui::Label> lab_Title_;
    QPointer<ui::View> ctrl_Back_;
    // The code of the last accepted code answer, for the ID-card number it was asked for.
    VerificationCode str_Number_;
    // The code button's countdown: "%lds" from the whole count at the start, the first step
    // at once.
    CodeCountdown countdown_;
};
