#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/views/AlertView.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class KTE_LearnModel;
class KTE_LearnTypeModel;
class KTE_SubjectModel;
class KTE_TeacherClassModel;
class KTE_TeacherModel;
namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// One coach's bookable classes: the coach's header and a grid of work dates, each date a
// block on the left with its classes to its right, every class with a button "预约" that
// books it at once ("KRQM3040"). The grid holds at most kMaxClasses classes (the first in
// answer order) and builds the blocks and cells of the rows near the visible ones only, as
// it scrolls. Opened from the coach list (coach, type, school) or from a
// recent booking (booking, its school). Asks once, when it loads ("KRQM3035"), and keeps the
// whole answer for the calendar ("日历").
class KTTeacherOrderViewController : public KTSuperViewController, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kOrderTag = 19911024;
    static constexpr float kDateWidth = 95;
    static constexpr float kRowHeight = 41;
    // Classes the grid shows at most: as many rows as a paged list holds.
    static constexpr qsizetype kMaxClasses = PagedListBase::kMaxRows;

    explicit KTTeacherOrderViewController(QObject* parent = nullptr);

    std::shared_ptr<KTE_TeacherModel> aModel() const { return aModel_; }
    void setAModel(std::shared_ptr<KTE_TeacherModel> value) { aModel_ = std::move(value); }
    std::shared_ptr<KTE_LearnModel> aModel_Resent() const { return aModel_Resent_; }
    void setAModel_Resent(std::shared_ptr<KTE_LearnModel> value) { aModel_Resent_ = std::move(value); }
    std::shared_ptr<KTE_LearnTypeModel> aModel_LearnType() const { return aModel_LearnType_; }
    void setAModel_LearnType(std::shared_ptr<KTE_LearnTypeModel> value) { aModel_LearnType_ = std::move(value); }
    QString str_SchoolCode() const { return str_SchoolCode_; }
    void setStr_SchoolCode(const QString& value) { str_SchoolCode_ = value; }
    // The last answer to "KRQM3035", whatever its "code"; none until one arrived.
    std::optional<QJsonObject> dic_Request() const { return dic_Request_; }
    QList<std::shared_ptr<KTE_SubjectModel>> arr_Class() const { return arr_Class_; }
    void setArr_Class(const QList<std::shared_ptr<KTE_SubjectModel>>& value) { arr_Class_ = value; }
    ui::ScrollView* srcl_Content() const;
    // The grid container last built, or nullptr.
    ui::View* gridView() const { return grid_; }

    void viewDidLoad() override;
    void flashViewScroll();
    // The parameters of "KRQM3035", in order.
    QJsonObject requestParameters() const;
    void sendRequest();
    void createTableMark();
    void buttonClicked(ui::View* sender);
    void sendOrderRequest(const KTE_TeacherClassModel& duty);
    static QString stringNameForKey(qint64 key);
    // "%.2f元" of the price's number (C locale); a price that is no number gives "0.00元".
    static QString priceText(const QString& price);
    void clickedButtonAtIndex(ui::AlertView*, int) override {}
    // The calendar ("OrderDate") gets the kept answer, the school code and the coach.
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;

private:
    // Builds the rows near the visible ones and lets go of those far from them.
    void fillGrid();
    ui::View* dateBlock(const std::shared_ptr<KTE_SubjectModel>& date, qint64 k, float y, qsizetype classes);
    ui::View* classCell(const std::shared_ptr<KTE_SubjectModel>& date, qint64 k, const std::shared_ptr<KTE_TeacherClassModel>& duty,
                        qint64 l, float y);

    std::shared_ptr<KTE_TeacherModel> aModel_;
    std::shared_ptr<KTE_LearnModel> aModel_Resent_;
    std::shared_ptr<KTE_LearnTypeModel> aModel_LearnType_;
    QString str_SchoolCode_;
    std::optional<QJsonObject> dic_Request_;
    QList<std::shared_ptr<KTE_SubjectModel>> arr_Class_;
    QPointer<ui::View> grid_;
    // The first grid row of each date shown, then the number of rows.
    std::vector<qsizetype> firstRow_;
    // What is built: blocks by date, cells by grid row.
    QHash<qsizetype, QPointer<ui::View>> builtBlocks_;
    QHash<qsizetype, QPointer<ui::View>> builtCells_;
    QMetaObject::Connection gridFiller_;
};
