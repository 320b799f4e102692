#pragma once
#include "platform/views/View.h"

#include <memory>

class KTE_SubjectModel;
class KTE_TeacherClassModel;

// One cell of the timetable grid (a date block or a class cell) with the records it shows.
class KTView : public ui::View {
    Q_OBJECT
public:
    using ui::View::View;

    std::shared_ptr<KTE_SubjectModel> mod_Subject() const { return mod_Subject_; }
    void setMod_Subject(std::shared_ptr<KTE_SubjectModel> value) { mod_Subject_ = std::move(value); }
    qint64 index_Subject() const { return index_Subject_; }
    void setIndex_Subject(qint64 value) { index_Subject_ = value; }
    // Unset on a date block.
    std::shared_ptr<KTE_TeacherClassModel> mod_Class() const { return mod_Class_; }
    void setMod_Class(std::shared_ptr<KTE_TeacherClassModel> value) { mod_Class_ = std::move(value); }
    qint64 index_Class() const { return index_Class_; }
    void setIndex_Class(qint64 value) { index_Class_ = value; }

private:
    std::shared_ptr<KTE_SubjectModel> mod_Subject_;
    qint64 index_Subject_ = 0;
    std::shared_ptr<KTE_TeacherClassModel> mod_Class_;
    qint64 index_Class_ = 0;
};
