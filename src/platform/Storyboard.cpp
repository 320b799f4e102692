/*
 * Every entry point has a fixed outcome: storyboardWithName always yields nullptr and lastError a
 * fixed message, both instantiate calls return nullptr, performSegue does nothing and hasScene
 * reports no scene.
 */
#include "platform/Storyboard.h"

#include "platform/ViewController.h"

namespace ui {

// Placeholder until the scene reader lands.
struct Storyboard::Data {};

Storyboard::Storyboard(const QString& name) : name_(name), d_(new Data) {}
Storyboard::~Storyboard() = default;

Storyboard* Storyboard::storyboardWithName(const QString&) { return nullptr; }
QString Storyboard::lastError() { return QStringLiteral("storyboards are not available yet"); }
ViewController* Storyboard::instantiateInitialViewController() { return nullptr; }
ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString&) { return nullptr; }
void Storyboard::performSegue(ViewController*, const QString&, QObject*) {}
bool Storyboard::hasScene(const QString&) const { return false; }

}  // namespace ui
