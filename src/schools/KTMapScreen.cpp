#include "schools/KTMapScreen.h"

#include "core/Read.h"

#include <cmath>
#include <memory>

KTMapScreen::KTMapScreen(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("backBtnClick"), [this](ui::View* sender) { backBtnClick(sender); });
}

void KTMapScreen::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    kmapView_ = outlet<ui::MapView>(QStringLiteral("kmapView"));
}

void KTMapScreen::viewWillAppear(bool animated)
{
    KTSuperViewController::viewWillAppear(animated);
    if (kmapView_) {
        kmapView_->viewWillAppear();
        kmapView_->setDelegate(this);
    }
}

void KTMapScreen::viewWillDisappear(bool animated)
{
    KTSuperViewController::viewWillDisappear(animated);
    if (kmapView_) {
        kmapView_->viewWillDisappear();
        kmapView_->setDelegate(nullptr);
    }
}

void KTMapScreen::backBtnClick(ui::View*)
{
    backAction();
}

ui::LocationCoordinate2D KTMapScreen::coordinateOf(const QJsonObject& record)
{
    auto degrees = [&record](const QString& key) {
        const float value = Read::textOrEmpty(record, key).toFloat();
        return std::isfinite(value) ? double(value) : 0.0;
    };
    return ui::LocationCoordinate2D{degrees(QStringLiteral("lat")), degrees(QStringLiteral("lon"))};
}

ui::PointAnnotation* KTMapScreen::addSelectedPin(const QJsonObject& record, const QString& title)
{
    if (!kmapView_)
        return nullptr;
    auto pin = std::make_shared<ui::PointAnnotation>(coordinateOf(record), title);
    kmapView_->addAnnotation(pin);
    kmapView_->selectAnnotation(pin.get(), true);
    return pin.get();
}

void KTMapScreen::centreOn(const ui::LocationCoordinate2D& coordinate)
{
    if (kmapView_)
        kmapView_->setRegion(ui::CoordinateRegion{coordinate, ui::CoordinateSpan{kSpan, kSpan}}, true);
}
