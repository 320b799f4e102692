#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"
#include "platform/system/WeakRef.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The screen a region picker reports the picked province, city and county to.
class ProvinceCityViewControllerDelegate {
public:
    virtual ~ProvinceCityViewControllerDelegate() = default;
    virtual void provinceCitySelect(const QString& provinceStr, const QString& cityStr, const QString& kcountyStr) = 0;
};

// Picks a province, a city and a county from the region table, one level per page, and
// reports the three names to its delegate on OK. It opens on the counties of 内蒙古 /
// 呼和浩特 with 新城区 chosen.
class ProvinceCityViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 41;

    explicit ProvinceCityViewController(QObject* parent = nullptr);

    // Not owned: set by the opener before the push; one that goes away is not called.
    ProvinceCityViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(ProvinceCityViewControllerDelegate* delegate) { delegate_ = delegate; }

    unsigned kpageType() const { return kpageType_; }
    int provinceIndex() const { return provinceIndex_; }
    int cityIndex() const { return cityIndex_; }
    int countyIndex() const { return countyIndex_; }
    QString provinceStr() const { return provinceStr_; }
    QString cityStr() const { return cityStr_; }
    QString countyStr() const { return countyStr_; }
    const QJsonObject& areaDic() const { return areaDic_; }

    void viewDidLoad() override;
    void okBtnClick(ui::View* sender);
    void upSelBtnClick(ui::View* sender);
    void flashShowLab();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

private:
    // The entries of the level listed, and the key of their names.
    QJsonArray entries() const;
    QString nameKey() const;
    void levelChanged();

    unsigned kpageType_ = 2;
    int provinceIndex_ = 4;
    int cityIndex_ = 0;
    int countyIndex_ = 0;
    QString provinceStr_;
    QString cityStr_;
    QString countyStr_;
    QJsonObject areaDic_;
    ui::WeakRef<ProvinceCityViewControllerDelegate> delegate_;
    QPointer<ui::TableView> tableview;
    QPointer<ui::Label> selShowLab;
    QPointer<ui::Button> upSelBtn;
};
