#pragma once
#include "app/KTSuperViewController.h"

// Password reset, reached from the sign-in screen. So far the screen has its title bar and
// its back button only.
class KTForgetViewController : public KTSuperViewController {
    Q_OBJECT
public:
    static constexpr int kTagBack = 19911022;

    explicit KTForgetViewController(QObject* parent = nullptr);

    void buttonClicked(ui::View* sender);
};
