#pragma once
#include "platform/navigation/ViewController.h"

#include <QList>

namespace ui {

// A stack of screens; the top one is shown. Screens that leave the stack are released.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

    void setRootViewController(ViewController* root);
    void pushViewController(ViewController* controller, bool animated);
    ViewController* popViewController(bool animated);
    void popToViewController(ViewController* controller, bool animated);
    void popToRootViewController(bool animated);
    void setViewControllers(const QList<ViewController*>& controllers, bool animated);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    ViewController* visibleViewController() const;

    ViewController* childForAppearance() const override { return topViewController(); }
    void loadView() override;

private:
    void show(ViewController* incoming, ViewController* outgoing, bool animated);
    void release(const QList<ViewController*>& leaving);
    QList<QPointer<ViewController>> stack_;
};

}  // namespace ui
