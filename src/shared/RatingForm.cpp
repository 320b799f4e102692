#include "shared/RatingForm.h"

#include "core/FormCheck.h"
#include "core/Read.h"
#include "platform/text/TextView.h"
#include "platform/views/TextLayout.h"
#include "platform/views/Button.h"
#include "platform/views/View.h"
#include "shared/CommentBox.h"
#include "shared/StarRow.h"

RatingForm::RatingForm(std::vector<Criterion> criteria)
{
    rows_.reserve(criteria.size());
    for (Criterion& criterion : criteria)
        rows_.push_back(Row{std::move(criterion), nullptr, 0, true});
}

void RatingForm::setViews(const QList<ui::View*>& rows, ui::Button* submit)
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].view = rows.value(qsizetype(i));
    submit_ = submit;
}

void RatingForm::setCommentBox(ui::TextView* box, ui::View* background, const ui::Rect& restingBg,
                               const ui::Rect& restingTv, ui::TextViewDelegate* delegate)
{
    box_ = box;
    background_ = background;
    restingBg_ = restingBg;
    restingTv_ = restingTv;
    if (box_) {
        box_->setDelegate(delegate);
        CommentBox::showPlaceholder(box_);
    }
}

void RatingForm::setRequired(int row, bool required)
{
    if (row >= 0 && std::size_t(row) < rows_.size())
        rows_[std::size_t(row)].required = required;
}

void RatingForm::showRated(const QJsonObject& rating, const QString& commentEntry)
{
    if (submit_)
        submit_->setHidden(true);
    if (box_) {
        // Read-only, the box does not scroll: a few lines of the comment show, so a comment
        // is cut as an alert's text is before the box lays it out.
        box_->setText(ui::TextLayout::shownText(Read::textOrEmpty(rating, commentEntry)));
        box_->setTextColor(Qt::black);
        box_->setEditable(false);
        box_->setUserInteractionEnabled(false);
    }
    for (const Row& row : rows_)
        StarRow::showLevel(row.view, Read::integer(rating, row.criterion.entry));
}

void RatingForm::showInput()
{
    if (submit_)
        submit_->setHidden(false);
    if (box_) {
        box_->setEditable(true);
        box_->setUserInteractionEnabled(true);
    }
    for (const Row& row : rows_)
        StarRow::showButtons(row.view, row.criterion.tapped);
}

void RatingForm::tap(int row, ui::View* sender)
{
    if (row >= 0 && std::size_t(row) < rows_.size())
        rows_[std::size_t(row)].level = StarRow::tap(sender, rows_[std::size_t(row)].level);
}

int RatingForm::level(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].level : 0;
}

bool RatingForm::beginEditing(ui::TextView* box)
{
    CommentBox::beginEditing(box, background_);
    return true;
}

bool RatingForm::endEditing(ui::TextView* box)
{
    CommentBox::endEditing(box, background_, restingBg_, restingTv_);
    return true;
}

QString RatingForm::comment() const
{
    return box_ ? box_->text() : QString();
}

bool RatingForm::checksPass() const
{
    std::vector<FormCheck> checks;
    for (const Row& row : rows_)
        checks.emplace_back(row.required && row.level == 0, row.criterion.missing);
    // A box still being edited may be empty or hold blanks only: that is no comment either,
    // like the untouched placeholder.
    if (box_) {
        const QString text = comment();
        checks.emplace_back(text == CommentBox::placeholder() || text.trimmed().isEmpty(),
                            QStringLiteral("评论内容不能为空！"));
    }
    return FormCheck::allPass(checks);
}

void RatingForm::insertLevels(QJsonObject& params) const
{
    for (const Row& row : rows_)
        params.insert(row.criterion.entry, QString::number(row.level));
}
