#pragma once
#include "app/KTSuperViewController.h"
#include "platform/views/MapView.h"

#include <QJsonObject>
#include <QPointer>

// What the two map screens share: the map view of their scene ("kmapView"), kept informed of
// the screen's will-appear and will-disappear notices and with the screen as its delegate
// only while the screen is visible, the back button ("backBtnClick") and the reading of a
// record's position.
class MapScreen : public KTSuperViewController, public ui::MapViewDelegate {
    Q_OBJECT
public:
    // The span both maps show around their centre, in degrees.
    static constexpr double kSpan = 0.02;

    explicit MapScreen(QObject* parent = nullptr);

    ui::MapView* kmapView() const { return kmapView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The record's "lat" and "lon" texts read as single-precision numbers; a missing, null or
    // unreadable one gives 0.
    static ui::LocationCoordinate2D coordinateOf(const QJsonObject& record);

protected:
    // Adds a pin for the record, titled `title`, and selects it (animated); nullptr when the
    // map takes no more pins.
    ui::PointAnnotation* addSelectedPin(const QJsonObject& record, const QString& title);
    // Centres the map on `coordinate` with the span kSpan × kSpan, animated.
    void centreOn(const ui::LocationCoordinate2D& coordinate);

private:
    QPointer<ui::MapView> kmapView_;
};
