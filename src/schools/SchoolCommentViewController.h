#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

// The schools the learner may rate ("KRQM30110", asked for once while the screen lives); a
// row opens the rating screen of its school.
class SchoolCommentViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 112;

    explicit SchoolCommentViewController(QObject* parent = nullptr);

    const QList<QJsonObject>& dataArr() const { return dataArr_; }
    ui::TableView* tableview() const { return tableview_; }

    void viewDidLoad() override;
    void sendRequest();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // The row of a school record built into an emptied cell (also the rating screen's header rules).
    static void fillRow(ui::TableViewCell* cell, const QJsonObject& record);
    // The school's grade, by the null rule read as an integer.
    static int gradeOf(const QJsonObject& record);
    // "(已有%@人报名)" with "studentnum" ("0" when absent).
    static QString enrolmentText(const QJsonObject& record);
    // "地址:%@" with "address".
    static QString addressText(const QJsonObject& record);

private:
    QList<QJsonObject> dataArr_;
    QPointer<ui::TableView> tableview_;
};
