#pragma once
#include "app/KTSuperViewController.h"
#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/views/AlertView.h"

#include <QPointer>

// The user's advice and contact sent to the service ("KRQM1010"), from the user menu; also
// signed out. While the advice box holds no advice it shows the hint in light grey.
class KTFeedBackViewController : public KTSuperViewController,
                                 public ui::TextViewDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag {
        kTagBack = kBackTag,
        kTagSend = 19911023,
        kTagEndEditing = 19911024,
        // The thanks; its button pops the screen.
        kTagDoneAlert = 19951023,
        // The service's refusal.
        kTagRefusalAlert = 19951022,
    };
    // The hint, shown in Style::feedbackHint() (the advice typed in Style::feedbackText()).
    static inline const QString kHint = QStringLiteral("请输入您的建议，我们会努力进行改进的");

    KTFeedBackViewController();

    void viewDidLoad() override;

    ui::TextView* txtV_Feed() const { return txtV_Feed_; }
    ui::TextField* txtF_Contect() const { return txtF_Contect_; }

    void buttonClicked(ui::View* sender);
    void sendRequest();

    void textViewDidBeginEditing(ui::TextView* textView) override;
    void textViewDidEndEditing(ui::TextView* textView) override;
    bool textFieldShouldReturn(ui::TextField* textField) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

private:
    void checkAndSend();

    QPointer<ui::TextView> txtV_Feed_;
    QPointer<ui::TextField> txtF_Contect_;
};
