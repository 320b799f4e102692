#pragma once
#include <QString>

// One picture of the banner carousel.
struct BannerItem {
    QString title;     // always absent (a null text): the carousel shows no titles
    QString imageUrl;  // picture address
    int tag = 0;       // 19921022 + the item's index
    QString link;      // the page a tap on the picture opens
};
