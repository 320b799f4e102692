#pragma once
#include "platform/views/Geometry.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace ui {
class Button;
class TextView;
class TextViewDelegate;
class View;
}  // namespace ui

// The rating form of the school, exam and coach ratings: one row of five stars per criterion
// (StarRow), the submit button and, for the exam and the coach, the comment box
// (CommentBox). Once the screen knows whether the learner rated before, the form shows
// either
//
//   - the earlier rating, read-only: each row lights the level its criterion's entry holds
//     (read as an integer; an absent or empty rating lights none), the box shows the comment
//     in black and takes no touches, the submit button is hidden; or
//   - the input: each row gets its star buttons, whose taps run the screen's handler for
//     that row, the box can be edited, the submit button shows. The levels start at 0.
//
// The screen keeps its own operations and forwards them here: its star handlers to `tap`,
// its text view delegate calls to `beginEditing` and `endEditing` (both at the should-end
// and the did-end call: editing also ends unasked, when the screen goes), its submit action
// to `checksPass` and `insertLevels`.
class RatingForm {
public:
    // One criterion of the rating.
    struct Criterion {
        QString entry;  // holds the level, in an earlier rating and in the rating sent
        QString missing;  // the message when no star of the row was chosen
        std::function<void(ui::Button*)> tapped;  // the screen's handler of a star tap
    };

    explicit RatingForm(std::vector<Criterion> criteria);

    // The screen's views, once loaded: the star rows in the criteria's order, the submit
    // button.
    void setViews(const QList<ui::View*>& rows, ui::Button* submit);
    // The comment box and its picture, with the frames they rest in when not edited. The box
    // gets `delegate` (the screen) and the grey placeholder.
    void setCommentBox(ui::TextView* box, ui::View* background, const ui::Rect& restingBg, const ui::Rect& restingTv,
                       ui::TextViewDelegate* delegate);

    // Whether a row must have a level before the rating is sent (every row does at first).
    void setRequired(int row, bool required);

    // The earlier rating, read-only; `commentEntry` holds the comment, read by the null rule.
    void showRated(const QJsonObject& rating, const QString& commentEntry = QString());
    // The input.
    void showInput();

    // A tap on a star of the row: relights the row and sets its level (StarRow::tap).
    void tap(int row, ui::View* sender);
    // The level chosen in the row: 0 for none yet, else 1 to 5.
    int level(int row) const;

    // Editing of the box begins: the placeholder gives way, box and picture rise. Allowed.
    bool beginEditing(ui::TextView* box);
    // Editing of the box ends: an empty box shows the placeholder, box and picture go back to
    // rest. Allowed.
    bool endEditing(ui::TextView* box);

    // The text of the box as typed (the placeholder included); empty without a box.
    QString comment() const;
    // The send check, in this order: each required row without a level, then (with a box) a
    // comment that is the placeholder, empty or blanks only. The first failure is shown
    // (FormCheck) and the answer is false.
    bool checksPass() const;
    // Each criterion's level as a decimal text under its entry.
    void insertLevels(QJsonObject& params) const;

private:
    struct Row {
        Criterion criterion;
        QPointer<ui::View> view;
        int level = 0;
        bool required = true;
    };

    std::vector<Row> rows_;
    QPointer<ui::Button> submit_;
    QPointer<ui::TextView> box_;
    QPointer<ui::View> background_;
    ui::Rect restingBg_;
    ui::Rect restingTv_;
};
