#include "schools/MapScreen.h"

#include "core/Read.h"

#include <cmath>
#include <memory>

MapScreen::MapScreen(QObject* parent) : KTSuperViewController(parent)
{
}

void MapScreen::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    kmapView_ = outlet<ui::MapView>(QStringLiteral("kmapView"));
}

void MapScreen::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    if (kmapView_) {
        kmapView_->viewWillAppear();
        kmapView_->setDelegate(this);
    }
}

void MapScreen::viewWillDisappear(bool animated)
{
    KTSuperViewController::viewWillDisappear(animated);
    if (kmapView_) {
        kmapView_->viewWillDisappear();
        kmapView_->setDelegate(nullptr);
    }
}

ui::LocationCoordinate2D MapScreen::coordinateOf(const QJsonObject& record)
{
    auto degrees = [&record](const QString& key) {
        const float value = Read::textOrEmpty(record, key).toFloat();
        return std::isfinite(value) ? double(value) : 0.0;
    };
    return ui::LocationCoordinate2D{degrees(QStringLiteral("lat")), degrees(QStringLiteral("lon"))};
}

ui::PointAnnotation* MapScreen::addSelectedPin(const QJsonObject& record, const QString& title)
{
    if (!kmapView_)
        return nullptr;
    auto pin = std::make_shared<ui::PointAnnotation>(coordinateOf(record), title);
    if (!kmapView_->addAnnotation(pin))
        return nullptr;
    kmapView_->selectAnnotation(pin.get(), true);
    return pin.get();
}

void MapScreen::centreOn(const ui::LocationCoordinate2D& coordinate)
{
    if (kmapView_)
        kmapView_->setRegion(ui::CoordinateRegion{coordinate, ui::CoordinateSpan{kSpan, kSpan}}, true);
}
