#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

namespace ui {
class Label;
}

// One learner's single trainings with the signed-in coach in a period ("KRQM4020"), asked
// for once when the screen loads. The opener gives the learner and the period.
class HisInfoViewController : public KTSuperViewController, public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 92;

    explicit HisInfoViewController(QObject* parent = nullptr);

    QString studentuid() const { return studentuid_; }
    void setStudentuid(const QString& value) { studentuid_ = value; }
    QString stuName() const { return stuName_; }
    void setStuName(const QString& value) { stuName_ = value; }
    QString startStr() const { return startStr_; }
    void setStartStr(const QString& value) { startStr_ = value; }
    QString endStr() const { return endStr_; }
    void setEndStr(const QString& value) { endStr_ = value; }
    const QList<QJsonObject>& dataArr() const { return dataArr_; }

    void viewDidLoad() override;
    void sendRequest();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    static void fillRow(ui::TableViewCell* cell, const QJsonObject& record);

private:
    QString studentuid_;
    QString stuName_;
    QString startStr_;
    QString endStr_;
    QList<QJsonObject> dataArr_;
    QPointer<ui::TableView> tableview;
    QPointer<ui::Label> titleLab;
};
