#pragma once
#include "platform/system/LocationService.h"

#include <QString>

namespace ui {

// A pin on a map view: a coordinate in degrees and the title its bubble shows. The map
// keeps the pins added to it (shared ownership); screens tell a tapped pin by its address.
class PointAnnotation {
public:
    PointAnnotation() = default;
    PointAnnotation(const LocationCoordinate2D& coordinate, const QString& title)
        : coordinate_(coordinate), title_(title)
    {
    }

    LocationCoordinate2D coordinate() const { return coordinate_; }
    void setCoordinate(const LocationCoordinate2D& coordinate) { coordinate_ = coordinate; }
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

private:
    LocationCoordinate2D coordinate_;
    QString title_;
};

}  // namespace ui
