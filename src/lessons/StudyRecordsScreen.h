#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

// What the learner's training records of one subject share, by school and by coach: one
// request when the screen loads, one row per record of its answer with the training time
// and fees, 93 points high. The opener sets the subject before the screen is shown.
class StudyRecordsScreen : public KTSuperViewController, public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 93;

    QString subjectStr() const { return subjectStr_; }
    void setSubjectStr(const QString& value) { subjectStr_ = value; }
    // The records of the last accepted answer.
    const QList<QJsonObject>& dataArr() const { return dataArr_; }

    void viewDidLoad() override;
    void sendRequest();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

protected:
    explicit StudyRecordsScreen(QObject* parent = nullptr);

    // The request and its parameters after "uid", "schoolcode" and "subject".
    virtual QString requestCode() const = 0;
    virtual void addParams(QJsonObject&) const {}
    // The first line of a row: its caption and the record's key it shows.
    virtual QString firstCaption() const = 0;
    virtual QString firstKey() const = 0;
    virtual ui::TableViewCellAccessoryType accessory() const { return ui::TableViewCellAccessoryType::None; }

private:
    QString subjectStr_;
    QList<QJsonObject> dataArr_;
    QPointer<ui::TableView> tableview;
};
