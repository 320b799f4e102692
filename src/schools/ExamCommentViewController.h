#pragma once
#include "home/KTPlainPageViewController.h"

#include <QJsonObject>

// The rating of one exam, opened from the learner's exam list with that exam's record as
// `examDic`. For now the page only keeps the record; the rating itself is still to come.
class ExamCommentViewController : public KTPlainPageViewController {
    Q_OBJECT
public:
    QJsonObject examDic() const { return examDic_; }
    void setExamDic(const QJsonObject& examDic) { examDic_ = examDic; }

private:
    QJsonObject examDic_;
};
