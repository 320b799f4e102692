#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

// The learner's exams ("KRQM3085"), asked for every time the screen comes into view: one row
// per exam with its subject and either its place, time, status and score or, for a subject
// that can still be booked, the button "预约考试" that opens the exam-place list. A row tap
// opens the exam's rating.
class MyExamViewController : public KTSuperViewController, public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 113;

    explicit MyExamViewController(QObject* parent = nullptr);

    // The exam records of the last accepted answer.
    const QJsonArray& dataArr() const { return dataArr_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void sendRequest();
    void bookBtnClick(ui::View* sender);

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // The score line's value: the text form of "score"; "等待考试" when it is absent or null.
    static QString scoreText(const QJsonObject& record);

private:
    QJsonArray dataArr_;
    QPointer<ui::TableView> tableview;
};
