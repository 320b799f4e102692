#pragma once
#include "home/KTPlainPageViewController.h"

#include <QJsonObject>
#include <QList>
#include <memory>

// The map of a list's places: the school list opens it with `pageType` 0, the exam-place list
// with 1, each handing over its own list object (not a copy) as `dataArr`. For now the page
// only keeps what it was handed; the map itself is still to come.
class MapShowSchoolViewController : public KTPlainPageViewController {
    Q_OBJECT
public:
    int pageType() const { return pageType_; }
    void setPageType(int pageType) { pageType_ = pageType; }
    std::shared_ptr<const QList<QJsonObject>> dataArr() const { return dataArr_; }
    void setDataArr(std::shared_ptr<const QList<QJsonObject>> dataArr) { dataArr_ = std::move(dataArr); }

private:
    int pageType_ = 0;
    std::shared_ptr<const QList<QJsonObject>> dataArr_;
};
