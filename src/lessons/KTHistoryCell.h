#pragma once
#include "platform/lists/TableViewCell.h"

#include <functional>

class KTE_HistoryModel;
namespace ui {
class Button;
class Label;
}  // namespace ui

// A past booking row (view file "KTHistoryCell"): the booking's time, school and coach, the
// button that opens the coach rating ("评论", or "查看评论" once rated) and, for a rated
// booking, the box of the learner's comment and the coach's reply.
class KTHistoryCell : public ui::TableViewCell {
    Q_OBJECT
public:
    using Clicked = std::function<void(KTHistoryCell* cell)>;

    // Tops and one-line heights of the box's labels; a text's growth is added to them.
    static constexpr float kLineHeight = 15;
    static constexpr float kTeacherTop = 35;
    static constexpr float kReplyTop = 55;
    static constexpr float kBoxPadding = 5;

    explicit KTHistoryCell(QWidget* parent = nullptr);
    // A new row from the view file, without selection highlight or accessory, on a clear
    // background; nullptr when the file cannot be read.
    static KTHistoryCell* load();

    ui::Label* lab_OrderTime() const;
    ui::Label* lab_SchoolName() const;
    ui::Label* lab_TeacherName() const;
    ui::View* view_Comment() const;
    ui::Label* lab_CommentTitle() const;
    ui::Label* lab_Comment() const;
    ui::Label* lab_Teacher() const;
    ui::Label* lab_Reply() const;
    ui::Button* btn_Comment() const;

    Clicked commentClicked() const { return commentClicked_; }
    void setCommentClicked(Clicked clicked) { commentClicked_ = std::move(clicked); }
    // The button's action: runs commentClicked with this cell.
    void buttonMode();

    // Shows the booking: its texts, the button's title and the comment box laid out by the
    // record's growths. Every frame it sets is set on each call, so a reused row takes the
    // new record's layout. A comment or reply that is null counts as empty.
    void showBooking(const KTE_HistoryModel& record);

private:
    Clicked commentClicked_;
};
