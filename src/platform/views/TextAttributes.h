#pragma once
#include <QColor>
#include <QFont>

namespace ui {

enum class TextAlignment { Left, Center, Right };

// The look of a view's text, the same for labels and text inputs: font, colour and
// alignment. The view hears each change through textAttributeChanged and applies it.
class TextAttributes {
public:
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    void setFontSize(float size, bool bold = false);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);

protected:
    enum class Attribute { Font, Color, Alignment };

    explicit TextAttributes(const QFont& font) : font_(font) {}
    virtual ~TextAttributes() = default;
    TextAttributes(const TextAttributes&) = delete;
    TextAttributes& operator=(const TextAttributes&) = delete;

    virtual void textAttributeChanged(Attribute attribute) = 0;

private:
    QFont font_;
    QColor textColor_ = Qt::black;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace ui
