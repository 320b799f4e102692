#pragma once
#include "app/KTSuperViewController.h"

#include <QPointer>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The personal page of the signed-in user, pushed from the root screen's user menu: name,
// ID-card number, phone, e-mail, and the role the account is bound to, with buttons to bind
// it as a learner or as a coach. It shows the session's user record each time it comes on
// screen, so a binding shows as soon as the binding screen is popped.
class KTSelfViewController : public KTSuperViewController {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagBindStudent = 19911023,
        kTagBindTeacher = 19911024,
    };

    explicit KTSelfViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;

    void buttonClicked(ui::View* sender);
    void flashViewScroll();

    ui::Label* lab_Name() const { return lab_Name_; }
    ui::Label* lab_IdCard() const { return lab_IdCard_; }
    ui::Label* lab_Tel() const { return lab_Tel_; }
    ui::Label* lab_Email() const { return lab_Email_; }
    ui::Label* lab_BangStudent() const { return lab_BangStudent_; }
    ui::Button* btn_BangStudent() const { return btn_BangStudent_; }
    ui::Label* lab_BandTeacher() const { return lab_BandTeacher_; }
    ui::Button* btn_BangTeacher() const { return btn_BangTeacher_; }

private:
    void openBinding(const QString& type);

    QPointer<ui::Label> lab_Name_;
    QPointer<ui::Label> lab_IdCard_;
    QPointer<ui::Label> lab_Tel_;
    QPointer<ui::Label> lab_Email_;
    QPointer<ui::Label> lab_BangStudent_;
    QPointer<ui::Button> btn_BangStudent_;
    QPointer<ui::Label> lab_BandTeacher_;
    QPointer<ui::Button> btn_BangTeacher_;
};
