#pragma once
#include "platform/views/Image.h"
#include "platform/views/View.h"

namespace ui {

// Shows an image (and a second one while highlighted) in a content mode.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const Rect& frame, QWidget* parent = nullptr);

    Image image() const { return image_; }
    void setImage(const Image& image);
    Image highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

    // Draws a pixmap into a rectangle by a content mode; shared with buttons.
    static void drawImage(QPainter& painter, const QPixmap& pixmap, const QRectF& target, ContentMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

}  // namespace ui
