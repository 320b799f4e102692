#pragma once
#include "app/KTSuperViewController.h"

#include <QPointer>

namespace ui {
class Label;
}

// The result of a mock exam of either subject: passed with 90 points or more.
class Subject1SucViewController : public KTSuperViewController {
    Q_OBJECT
public:
    static constexpr int kPassMark = 90;

    explicit Subject1SucViewController(QObject* parent = nullptr);

    // 0: the subject-one exam; any other value: the subject-four exam.
    unsigned pageType() const { return pageType_; }
    void setPageType(unsigned type) { pageType_ = type; }
    int showPoint() const { return showPoint_; }
    void setShowPoint(int point) { showPoint_ = point; }

    void viewDidLoad() override;
    // Back to the first screen of the stack.
    void backAction() override;

private:
    unsigned pageType_ = 0;
    int showPoint_ = 0;
    QPointer<ui::Label> titleLab;
    QPointer<ui::View> sucView;
    QPointer<ui::Label> sucPointLab;
    QPointer<ui::View> failView;
    QPointer<ui::Label> failPointLab;
};
