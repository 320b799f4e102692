#pragma once
#include "app/KTSuperViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class KTE_TeacherClassModel;
class KTE_TeacherModel;
namespace ui {
class Button;
}

// The class calendar: one coach's classes over three weeks, from the Sunday of this week to
// the Saturday of the week after next, drawn from the timetable's kept "KRQM3035" answer.
// Only the coach's work days can be chosen; a chosen day lists its classes, each booked at
// once with the shared booking ("KRQM3040") and this screen's school code. Asks for nothing
// itself.
class KTOrdeDateViewController : public KTSuperViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFirstDayTag = 19911122;
    static constexpr int kDayCount = 21;
    // The bar's back arrow: back to the timetable (this screen's back action). The scene
    // gives it 19911023 and the "关闭" the base's back tag.
    static constexpr int kTimetableTag = 19911023;
    // The bar's "关闭": back to the screen below the timetable.
    static constexpr int kCloseTag = 19911022;
    static constexpr float kRowHeight = 60;

    explicit KTOrdeDateViewController(QObject* parent = nullptr);

    std::optional<QJsonObject> dic_BackTemp() const { return dic_BackTemp_; }
    void setDic_BackTemp(const std::optional<QJsonObject>& value) { dic_BackTemp_ = value; }
    QString str_SchoolCode() const { return str_SchoolCode_; }
    void setStr_SchoolCode(const QString& value) { str_SchoolCode_ = value; }
    std::shared_ptr<KTE_TeacherModel> aModel() const { return aModel_; }
    void setAModel(std::shared_ptr<KTE_TeacherModel> value) { aModel_ = std::move(value); }

    QStringList dateArr() const { return dateArr_; }
    QList<std::shared_ptr<KTE_TeacherClassModel>> classesOn(const QString& date) const { return dic_DataSource_.value(date); }
    QList<std::shared_ptr<KTE_TeacherClassModel>> arr_DataSource() const { return arr_DataSource_; }
    ui::TableView* tabV_List() const;
    // The day button of calendar date i (0 to 20), or nullptr.
    ui::Button* dayButton(int i);

    void viewDidLoad() override;
    void flashViewScroll();
    // The weekday of the wall clock's local date: 0 (Sunday) to 6 (Saturday); the second
    // form, of the given date (the calendar reads the date once and asks it of that date).
    static int getCurrentWeek();
    static int getCurrentWeek(const QDate& day);
    // The 21 dates "yyyy-MM-dd" from the Sunday of the week of `today` (getCurrentWeek days
    // before it): today's local date stepped by whole calendar days, so a day with a clock
    // change neither repeats nor skips a date.
    static QStringList datesAround(const QDate& today);
    void cacluteDateArr();
    // The part of a date text after its second "-" (the day of the month); "" without one.
    static QString getDay(const QString& date);
    void flashDataObject();
    void flashModels();
    void buttonCalander(ui::View* sender);
    void buttonClicked(ui::View* sender);
    void sendOrderRequest(const KTE_TeacherClassModel& duty);
    static QString stringNameForKey(qint64 key);

    int numberOfRowsInSection(ui::TableView*, int) override { return int(arr_DataSource_.size()); }
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(ui::AlertView*, int) override {}

private:
    // The coach record of the kept answer, whatever its "code"; empty without one.
    QJsonObject coachRecord() const;
    // Enables and paints every day that holds a work date of the answer.
    void markWorkDays();

    std::optional<QJsonObject> dic_BackTemp_;
    QString str_SchoolCode_;
    std::shared_ptr<KTE_TeacherModel> aModel_;
    QStringList dateArr_;
    QHash<QString, QList<std::shared_ptr<KTE_TeacherClassModel>>> dic_DataSource_;
    QList<std::shared_ptr<KTE_TeacherClassModel>> arr_DataSource_;
};
