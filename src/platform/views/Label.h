#pragma once
#include "platform/views/TextAttributes.h"
#include "platform/views/TextLayout.h"
#include "platform/views/View.h"

#include <memory>

namespace ui {

// A text: font, colour, alignment, a line limit (0 for none) and wrapping. The text is
// centred vertically in the frame, as on the phone. A text is kept without its direction
// controls (TextLayout::withoutDirectionControls).
class Label : public View, public TextAttributes {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const Rect& frame, QWidget* parent = nullptr);
    ~Label() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text's font, not the widget's.
    using TextAttributes::font;
    using TextAttributes::setFont;
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    // Off by default. On a one-line label: a text wider than the label is drawn in a font
    // made smaller until it fits, instead of being cut short.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // The font the text is drawn in: font(), or the smaller one that fits its width.
    QFont displayedFont() const;
    // Height the text needs at the label's width (or at the given width).
    float textHeight(float width = -1) const;
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void textAttributeChanged(Attribute attribute) override;

private:
    // The lines the label draws and the font it draws them in, laid out for its text, font,
    // line limit and size; laid out again when one of them changes.
    struct Drawn;
    const Drawn& drawn() const;
    void textChanged();

    QString text_;
    int lines_ = 1;
    bool adjustsFontSize_ = false;
    mutable std::unique_ptr<Drawn> drawn_;
    // The height of the whole text (no line limit), kept for its text, font and width.
    mutable KeptHeight height_;
};

}  // namespace ui
