#pragma once
#include "platform/views/View.h"

#include <QFont>

namespace ui {

enum class TextAlignment { Left, Center, Right };

// A text: font, colour, alignment, a line limit (0 for none) and wrapping. The text is
// centred vertically in the frame, as on the phone.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const Rect& frame, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    void setFontSize(float size, bool bold = false);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    // Height the text needs at the label's width (or at the given width).
    float textHeight(float width = -1) const;
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_ = Qt::black;
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
};

}  // namespace ui
