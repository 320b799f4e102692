#pragma once
#include "app/KTSuperViewController.h"
#include "core/Value.h"
#include "platform/lists/TableView.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

namespace ui {
class Button;
}
class KTConplaintModel;
class KTSchoolConplaintModel;

// The learner's complaints in two tabs over one table: exam complaints ("KRQM30130", the tab
// it opens on) and school complaints ("KRQM30135"). Every tab press asks for that tab's list
// again; an answer fills the list it belongs to, whichever tab is shown by then. A list keeps
// the first kMaxRows complaints of its answer.
class KTMyComplaintViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kExamTab = 0;
    static constexpr int kSchoolTab = 1;
    // The complaint text's font size and width.
    static constexpr float kTextFontSize = 12;
    static constexpr float kTextWidth = 236;
    static constexpr float kTextX = 76;
    static constexpr int kMaxRows = Value::kMaxListRecords;

    explicit KTMyComplaintViewController(QObject* parent = nullptr);

    int currentType() const { return currentType_; }
    const QList<std::shared_ptr<KTConplaintModel>>& testArray() const { return testArray_; }
    const QList<std::shared_ptr<KTSchoolConplaintModel>>& schoolArray() const { return schoolArray_; }

    void viewDidLoad() override;
    void getTestListRequest();
    void getSchoolListRequest();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // The height of a complaint text in the 12-point system font within 236 points.
    static float textHeight(const QString& text);

private:
    using ListRequest = void (*)(const QString& uid, std::function<void(const QJsonObject&)> success,
                                 std::function<void(const QJsonObject&)> failure);
    void showTab(int type);
    // Asks for a tab's list by `ask`: the records of an accepted answer go to `fill`, then the
    // table shows them; a refusal shows the service's message.
    void requestList(ListRequest ask, const std::function<void(const QJsonArray&)>& fill);
    // The height of the complaint text of a row of the current tab, measured once per record
    // and kept with it; the empty text's when the list has no such row.
    float rowTextHeight(int row) const;

    int currentType_ = kExamTab;
    QList<std::shared_ptr<KTConplaintModel>> testArray_;
    QList<std::shared_ptr<KTSchoolConplaintModel>> schoolArray_;

    QPointer<ui::Button> backButton;
    QPointer<ui::Button> kaoshiButton;
    QPointer<ui::Button> schoolButton;
    QPointer<ui::TableView> tableView;
};
