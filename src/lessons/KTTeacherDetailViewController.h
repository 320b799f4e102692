#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>

class KTE_TeacherCommentModel;
class KTE_TeacherModel;
class KTZ_Common;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The coach page: the coach's header, his description in a block that grows with it (by at
// most 120 points) and the learners' comments, at most kMaxComments of them, each shown by a
// KTTeachCommenView while its row is on screen (a cell keeps its view as it is reused). Opened
// from the coach list with the coach and the school in use; asks once ("KRQM3025") and fills
// itself from the answer.
class KTTeacherDetailViewController : public KTSuperViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr float kContentWidth = 290;
    static constexpr float kContentFontSize = 14;
    static constexpr float kMaxGrowth = 120;
    // Comments shown at most, the first in answer order: as many rows as a paged list holds.
    static constexpr int kMaxComments = PagedListBase::kMaxRows;

    explicit KTTeacherDetailViewController(QObject* parent = nullptr);

    std::shared_ptr<KTE_TeacherModel> aModel() const { return aModel_; }
    void setAModel(std::shared_ptr<KTE_TeacherModel> value) { aModel_ = std::move(value); }
    QString str_SchoolCode() const { return str_SchoolCode_; }
    void setStr_SchoolCode(const QString& value) { str_SchoolCode_ = value; }
    QString str_Content() const { return str_Content_; }
    const QList<std::shared_ptr<KTZ_Common>>& arr_DataSouce() const { return arr_DataSouce_; }

    ui::TableView* tab_List() const;

    void viewDidLoad() override;
    void flashViewScroll();
    // The parameters of "KRQM3025", in order.
    QJsonObject requestParameters() const;
    void sendRequest();
    // Shows the description and lays the block out: with g its growth over one line (0 to
    // 120), the frame and the text g + 26 high, the block g + 95, the comment-list title at
    // the block's foot less 23, the list from the block's foot to the screen's foot.
    void setStr_Content(const QString& text);
    // One prepared row per comment, in order, up to kMaxComments; the list is reloaded.
    void makeViewForModel(const QList<std::shared_ptr<KTE_TeacherCommentModel>>& comments);
    void buttonClicked(ui::View* sender);

    int numberOfRowsInSection(ui::TableView*, int) override { return int(arr_DataSouce_.size()); }
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(ui::AlertView*, int) override {}

private:
    void fill(const QJsonObject& coach);

    std::shared_ptr<KTE_TeacherModel> aModel_;
    QString str_SchoolCode_;
    QString str_Content_;
    QList<std::shared_ptr<KTZ_Common>> arr_DataSouce_;
    // Which row each cell's comment view shows now.
    QHash<const ui::View*, std::weak_ptr<KTZ_Common>> shownRows_;
};
