#pragma once
#include "app/KTSuperViewController.h"
#include "core/Value.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

class KTE_LearnTypeModel;
class KTE_TeacherModel;

// The coaches of one training type at the school in use, by subject ("科目二"/"科目三" tabs)
// and by the filter kept in the session (sex, teaching years, stars). Asks ("KRQM3020")
// each time it comes into view, unless the parameters equal those last sent. A learner who
// may use several schools switches school through the school list, which announces the
// chosen school with "ChangeSchoolNTF"; the session's school is not changed. The list holds
// at most kMaxRows coaches (the first of the answer).
class KTOrderTeacherViewController : public KTSuperViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 19911023;
    static constexpr float kRowHeight = 80;
    static constexpr float kHeaderHeight = 80;
    // The first tag of each filter group; it means "any".
    static constexpr qint64 kSexTag = 19911032;
    static constexpr qint64 kAgeTag = 19911042;
    static constexpr qint64 kStarTag = 19911052;
    static constexpr int kMaxRows = Value::kMaxListRecords;

    explicit KTOrderTeacherViewController(QObject* parent = nullptr);

    std::shared_ptr<KTE_LearnTypeModel> aModel() const { return aModel_; }
    void setAModel(std::shared_ptr<KTE_LearnTypeModel> value) { aModel_ = std::move(value); }
    QList<std::shared_ptr<KTE_TeacherModel>> arr_DataSouce() const { return arr_DataSouce_; }
    QString schoolCode() const { return schoolCode_; }
    QString schoolName() const { return schoolName_; }
    QString subject() const { return subject_; }
    std::optional<QJsonObject> dic_Temp() const { return dic_Temp_; }
    ui::Button* subject2() const { return subject2_; }
    ui::Button* subject3() const { return subject3_; }
    ui::TableView* tab_List() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void flashViewScroll();
    // The parameters of "KRQM3020" as they stand now, in order.
    QJsonObject requestParameters() const;
    void sendRequest();
    // Takes the school of a "ChangeSchoolNTF" object: only a dictionary whose "schoolCode"
    // is a non-empty text; anything else is ignored.
    void changeSchoolNTF(const QVariant& object);
    void buttonClicked(ui::View* sender);
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;

    int numberOfRowsInSection(ui::TableView*, int) override { return int(arr_DataSouce_.size()); }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    float heightForHeaderInSection(ui::TableView*, int) override { return kHeaderHeight; }
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

private:
    void reloadTable();

    std::shared_ptr<KTE_LearnTypeModel> aModel_;
    QList<std::shared_ptr<KTE_TeacherModel>> arr_DataSouce_;
    QString schoolCode_;
    QString schoolName_;
    QString subject_;
    std::optional<QJsonObject> dic_Temp_;
    QPointer<ui::Button> subject2_;
    QPointer<ui::Button> subject3_;
    std::shared_ptr<KTE_TeacherModel> pendingCoach_;
};
