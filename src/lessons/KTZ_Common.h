#pragma once
#include "platform/views/View.h"

#include <memory>

class KTE_TeacherCommentModel;

// One prepared row of the coach page's comment list: its comment, its height and the comment
// view that shows it while the row is on screen (the page makes views only for rows on screen
// and hands a view on as its cell is reused). The record holds its view: a view that no row
// shows goes with the record.
class KTZ_Common {
public:
    KTZ_Common() = default;
    KTZ_Common(const KTZ_Common&) = delete;
    KTZ_Common& operator=(const KTZ_Common&) = delete;

    ui::View* view_Temp() const { return view_Temp_; }
    void setView_Temp(ui::View* view) { view_Temp_ = view; }
    float flt_Height() const { return flt_Height_; }
    void setFlt_Height(float value) { flt_Height_ = value; }
    const std::shared_ptr<KTE_TeacherCommentModel>& comment() const { return comment_; }
    void setComment(std::shared_ptr<KTE_TeacherCommentModel> comment) { comment_ = std::move(comment); }

private:
    std::shared_ptr<KTE_TeacherCommentModel> comment_;
    ui::StrongRef<ui::View> view_Temp_;
    float flt_Height_ = 0;
};
