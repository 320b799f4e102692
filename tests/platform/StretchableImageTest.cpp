// Stretchable images: the caps keep their size, only the point between them stretches.
#include "platform/navigation/Window.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "support/Harness.h"

#include <QImage>
#include <QPainter>

using namespace ui;
using namespace ui::test;

namespace {

// An 11 x 11 picture in nine bands: left/middle/right (x < 5, x == 5, x > 5) times
// top/middle/bottom, each band its own colour.
QColor bandColour(int column, int row)
{
    return QColor(column * 120, row * 120, 60);
}

int band(int v)
{
    return v < 5 ? 0 : v == 5 ? 1 : 2;
}

Image ninePatch()
{
    QImage image(11, 11, QImage::Format_ARGB32);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            image.setPixelColor(x, y, bandColour(band(x), band(y)));
    return Image(QPixmap::fromImage(image), QStringLiteral("ninepatch"));
}

QImage render(View* view)
{
    QImage image(view->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    view->render(&image);
    return image;
}

class StretchableImageTest : public AppTest {};

}  // namespace

TEST_F(StretchableImageTest, CapsKeepTheirSizeInImageViewsAndButtonBackgrounds)
{
    auto* root = new View(Rect{0, 0, 320, 568});
    window()->addSubview(root);
    const Image plain = ninePatch();
    const Image stretched = plain.stretchable(5, 5);
    EXPECT_FALSE(plain.isStretchable());
    EXPECT_TRUE(stretched.isStretchable());
    EXPECT_EQ(stretched.leftCap(), 5);
    EXPECT_EQ(stretched.topCap(), 5);
    EXPECT_EQ(stretched.size(), plain.size());

    auto* imageView = new ImageView(Rect{10, 10, 100, 60});
    imageView->setImage(stretched);
    auto* button = new Button(Rect{10, 100, 100, 60});
    button->setBackgroundImage(stretched);
    auto* plainView = new ImageView(Rect{10, 200, 100, 60});
    plainView->setImage(plain);
    auto* wideOnly = new ImageView(Rect{10, 300, 100, 60});
    wideOnly->setImage(plain.stretchable(0, 5));  // a cap of 0: the whole width stretches
    for (View* v : {static_cast<View*>(imageView), static_cast<View*>(button), static_cast<View*>(plainView),
                    static_cast<View*>(wideOnly)})
        root->addSubview(v);
    processEvents();

    struct Probe {
        int x, y;
        int column, row;  // the band expected there
    };
    // A point 20 from the left edge lies in the stretched middle; 2 from an edge in a cap.
    const Probe stretchedProbes[] = {
        {2, 2, 0, 0}, {97, 2, 2, 0}, {2, 57, 0, 2}, {97, 57, 2, 2},
        {20, 30, 1, 1}, {50, 2, 1, 0}, {2, 30, 0, 1}, {80, 57, 1, 2}, {97, 20, 2, 1},
    };
    for (View* v : {static_cast<View*>(imageView), static_cast<View*>(button)}) {
        const QImage image = render(v);
        for (const Probe& p : stretchedProbes)
            EXPECT_EQ(image.pixelColor(p.x, p.y), bandColour(p.column, p.row))
                << v->metaObject()->className() << " at " << p.x << "," << p.y;
    }

    // Scaled as a whole, the left band takes five elevenths of the width.
    const QImage scaled = render(plainView);
    EXPECT_EQ(scaled.pixelColor(20, 20), bandColour(0, 0));
    EXPECT_EQ(scaled.pixelColor(80, 40), bandColour(2, 2));

    const QImage wide = render(wideOnly);
    EXPECT_EQ(wide.pixelColor(20, 30), bandColour(0, 1));
    EXPECT_EQ(wide.pixelColor(20, 2), bandColour(0, 0));
    EXPECT_EQ(wide.pixelColor(80, 57), bandColour(2, 2));

    // Caps that leave no middle are cut back to leave one point.
    const Image tooWide = plain.stretchable(40, 11);
    EXPECT_EQ(tooWide.leftCap(), 10);
    EXPECT_EQ(tooWide.topCap(), 10);
    EXPECT_FALSE(Image().stretchable(5, 5).isStretchable());
}
