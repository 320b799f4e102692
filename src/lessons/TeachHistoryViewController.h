#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPointer>

namespace ui {
class Button;
class DatePicker;
class Label;
}  // namespace ui

// What the signed-in coach taught between two dates ("KRQM4015"): one row per learner with
// time, distance, number of trainings and fees, and the period's totals in the table's
// header. The two dates live in the titles of the start and end buttons ("yyyy-MM-dd"),
// both today's date at first, and change through the picker panel; nothing is asked for
// until search is pressed. A row opens the learner's trainings of the searched period.
class TeachHistoryViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 138;

    explicit TeachHistoryViewController(QObject* parent = nullptr);

    // 0: OK sets the start date, 1: the end date.
    int pickSetType() const { return pickSetType_; }
    // The learners of the last search that filled the list.
    const QList<QJsonObject>& dataArr() const { return dataArr_; }
    // The period of that search.
    QString searchedStart() const { return searchedStart_; }
    QString searchedEnd() const { return searchedEnd_; }

    void viewDidLoad() override;
    void startBtnClick(ui::View* sender);
    void endBtnClick(ui::View* sender);
    void showPick();
    void hiddenPick();
    void okBtnClick(ui::View* sender);
    void cancleBtnClick(ui::View* sender);
    void searchBtnClick(ui::View* sender);
    void sendRequest();

    // A date as the service reads it: "yyyy-MM-dd" in the Gregorian calendar with ASCII
    // digits, whatever the phone's calendar and locale.
    static QString getDate(const QDate& date);

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    static void fillRow(ui::TableViewCell* cell, const QJsonObject& record);

private:
    void showAnswer(const QJsonObject& answer, const QString& start, const QString& end);
    QString titleOf(ui::Button* button) const;

    int pickSetType_ = 0;
    QList<QJsonObject> dataArr_;
    QString searchedStart_;
    QString searchedEnd_;
    QPointer<ui::View> pickBgView;
    QPointer<ui::DatePicker> datepick;
    QPointer<ui::Button> startBtn;
    QPointer<ui::Button> endBtn;
    QPointer<ui::TableView> tableview;
    QPointer<ui::View> tableHeader;
    QPointer<ui::Label> totalTimeLab;
    QPointer<ui::Label> totalDisLab;
    QPointer<ui::Label> totalNumLab;
    QPointer<ui::Label> totalMoneyLab;
};
