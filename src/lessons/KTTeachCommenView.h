#pragma once
#include "platform/navigation/ViewController.h"
#include "platform/views/View.h"

#include <QString>

class KTE_TeacherCommentModel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One learner's comment on the coach page (view file "KTTeachCommenView"): the commenter's
// picture, name and time, the mark "好评", "中评" or "差评" from the comment's stars, and the
// comment in a frame that grows with its text.
class KTTeachCommenView : public ui::View, public ui::OutletOwner {
    Q_OBJECT
public:
    // One line of comment: the view is this high.
    static constexpr float kBaseHeight = 70;
    static constexpr float kTextWidth = 280;
    static constexpr float kFontSize = 12;

    explicit KTTeachCommenView(QWidget* parent = nullptr);

    // A new view from the view file, filled from the comment (name, time, mark, text, in this
    // order), sized to its text; nullptr when the view file cannot be read.
    static KTTeachCommenView* insatllCommenView(const KTE_TeacherCommentModel& comment);
    // Shows another comment in this view, as insatllCommenView fills a new one.
    void fill(const KTE_TeacherCommentModel& comment);
    // The height of the view that shows `comment`, without making one.
    static float heightFor(const KTE_TeacherCommentModel& comment);
    // The mark of a comment whose attitude, health and skill add up to `sum`: 5 or less
    // "差评", 6 to 11 "中评", 12 or more "好评".
    static QString markFor(qint64 sum);

    ui::ImageView* imgV_Header() const;
    ui::Label* lab_Name() const;
    ui::Label* lab_Time() const;
    ui::Label* lab_CommenSelected() const;
    ui::Label* lab_Commen() const;
    ui::ImageView* imgV_Back() const;

    QString str_Name() const { return str_Name_; }
    void setStr_Name(const QString& value);
    QString str_Time() const { return str_Time_; }
    void setStr_Time(const QString& value);
    QString str_Mark() const { return str_Mark_; }
    void setStr_Mark(const QString& value);
    QString str_Commen() const { return str_Commen_; }
    // Shows the comment and sizes the view: with g the comment's growth over one line (never
    // below 0, no upper limit), the text g + 19 high, its frame g + 60, the view g + 70.
    void setStr_Commen(const QString& value);

private:
    QString str_Name_;
    QString str_Time_;
    QString str_Mark_;
    QString str_Commen_;
};
