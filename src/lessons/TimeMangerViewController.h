#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <optional>

// The learner's training hours as the school recorded them ("KRQM3070", asked for once when
// the screen loads): one section per subject, its header the subject's name and training
// status. Subjects two and three list their training items (practised, passed, time); while
// one of them is in training its header also gives the time and distance so far and the
// column titles of its items. A row opens the subject's training records by school.
class TimeMangerViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSections = 4;
    static constexpr float kRowHeight = 41;
    static constexpr float kHeaderHeight = 50;
    static constexpr float kTrainingHeaderHeight = 85;

    explicit TimeMangerViewController(QObject* parent = nullptr);

    // The subject records of the last accepted answer, in subject order.
    const QJsonArray& dataArr() const { return dataArr_; }

    void viewDidLoad() override;
    void sendRequest();

    int numberOfSectionsInTableView(ui::TableView*) override { return kSections; }
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    float heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

private:
    // The record of the section's subject; none when the answer has no such entry or it is
    // not a record.
    std::optional<QJsonObject> subjectRecord(int section) const;
    // Subject two or three, in training (its "status" reads as 0; a null or absent one does
    // not count).
    bool inTraining(int section) const;
    QJsonArray studyTypes(int section) const;

    QJsonArray dataArr_;
    QPointer<ui::TableView> tableview;
};
