#pragma once
#include <QJsonObject>
#include <QString>

class KTSuperViewController;
namespace ui {
class BannerCarousel;
class ImageView;
}  // namespace ui

// The banner shared by the root screen, the guide page and the section pages: where each
// screen takes its banner answer, how the carousel is filled from it, and the web page a
// tapped picture opens.
class BannerHelper {
public:
    enum class Rule {
        // The root screen: with the network reachable, always ask the service and renew the
        // cached answer; without it, show the cached answer when there is one.
        NetworkFirst,
        // The other banner screens: a cached answer (even one with no pictures) is shown and
        // nothing is asked; only without one is the service asked, and its answer cached.
        CacheFirst,
    };

    // Bytes of the largest banner answer the archived user record keeps (its compact JSON).
    // A banner's few pictures fit many times over; a larger answer is shown but not kept, so
    // the record, read at every launch and written at every change, stays small.
    static constexpr qsizetype kMaximumCachedBytes = 32 * 1024;

    // Fills the screen's carousel once, by the rule. Taps open the banner web page from the
    // screen. Nothing happens when the carousel is missing.
    static void fillBanner(KTSuperViewController* screen, ui::BannerCarousel* carousel, Rule rule);

    // Builds the banner items of the answer for this screen class and puts them into the
    // carousel (an empty carousel when there are none).
    static void fillCarousel(KTSuperViewController* screen, ui::BannerCarousel* carousel, const QJsonObject& answer);

    // Pushes the banner web page for the link onto the screen's navigation stack.
    static void openWebPage(KTSuperViewController* screen, const QString& link);

    BannerHelper() = delete;
};
