#pragma once
#include "platform/views/Control.h"
#include "platform/views/Image.h"

#include <QFont>
#include <QMap>

namespace ui {

// A button with a title, title colour, image and background per state. A title is kept
// without its direction controls (TextLayout::withoutDirectionControls).
//
// Touch handling for every button of the application: touch-down lights the button, any
// movement of the finger removes the light, and lifting the finger sends the
// touch-up-inside actions only while the button is still lit, wherever the finger is
// lifted. No other control events are sent and the touches go no further.
class Button : public Control {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const Rect& frame, QWidget* parent = nullptr);

    void setTitle(const QString& title, ControlStates state = ControlState::Normal);
    QString titleForState(ControlStates state) const;
    QString currentTitle() const { return titleForState(state()); }
    void setTitleColor(const QColor& color, ControlStates state = ControlState::Normal);
    QColor titleColorForState(ControlStates state) const;
    void setImage(const Image& image, ControlStates state = ControlState::Normal);
    Image imageForState(ControlStates state) const;
    void setBackgroundImage(const Image& image, ControlStates state = ControlState::Normal);
    Image backgroundImageForState(ControlStates state) const;
    void setStateBackgroundColor(const QColor& color, ControlStates state);
    QFont titleFont() const { return font_; }
    void setTitleFont(const QFont& font);
    void setTitleFontSize(float size, bool bold = false);

    // The closure extension: keeps one closure (replacing an earlier one) and runs it when
    // the button sends any of the events it was registered for.
    void clickWithEvent(ControlEvents events, std::function<void()> block);
    void callActionBlock();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <class T> T lookup(const QMap<ControlStates, T>& map, ControlStates state) const;
    // A title as drawn: its width and its text cut to the button's width, measured on as much
    // of it as the button can show, and kept while the title, font and width stay.
    struct ShapedTitle {
        QString title;
        QFont font;
        float room = -1;
        float width = 0;
        QString shown;
    };
    const ShapedTitle& shapedTitle(const QString& title) const;

    QMap<ControlStates, QString> titles_;
    QMap<ControlStates, QColor> titleColors_;
    QMap<ControlStates, Image> images_;
    QMap<ControlStates, Image> backgrounds_;
    QMap<ControlStates, QColor> backgroundColors_;
    QFont font_;
    mutable ShapedTitle shaped_;
    std::function<void()> block_;
    ControlEvents blockEvents_ = 0;
    QPoint pressPos_;
};

}  // namespace ui
