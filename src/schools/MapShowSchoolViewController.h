#pragma once
#include "schools/MapScreen.h"

#include <QJsonObject>
#include <QList>
#include <memory>
#include <vector>

// The records of a list as pins: the school list and the search results open it with
// `pageType` 0 (schools, titled by "schoolname"), the exam-place list with 1 (exam places,
// titled by "name"), each handing over its own list object as `dataArr`. The pins are made
// once, from the records the list holds when the screen loads, as many as the map holds
// (ui::MapView::kMaxAnnotations); the map is centred on the first and the last ends up
// selected. Tapping a school's bubble opens that school's page.
class MapShowSchoolViewController : public MapScreen {
    Q_OBJECT
public:
    explicit MapShowSchoolViewController(QObject* parent = nullptr);

    int pageType() const { return pageType_; }
    void setPageType(int pageType) { pageType_ = pageType; }
    std::shared_ptr<const QList<QJsonObject>> dataArr() const { return dataArr_; }
    void setDataArr(std::shared_ptr<const QList<QJsonObject>> dataArr) { dataArr_ = std::move(dataArr); }

    // The message an empty list shows, by page type.
    static QString emptyMessage(int pageType);

    void viewDidLoad() override;
    void annotationViewForBubble(ui::MapView* mapView, ui::PointAnnotation* annotation) override;

private:
    int pageType_ = 0;
    std::shared_ptr<const QList<QJsonObject>> dataArr_;
    // The pins made at load, each with the record it was made from.
    std::vector<std::pair<ui::PointAnnotation*, QJsonObject>> pins_;
};
