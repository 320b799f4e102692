#pragma once
#include "platform/navigation/ViewController.h"
#include "platform/views/View.h"

#include <QString>

namespace ui {
class Label;
}

// A message: a title line with its time and sender over its content (view file
// "KTCellViewContain"). The content's box grows with the content beyond one line.
class KTCellViewContain : public ui::View, public ui::OutletOwner {
    Q_OBJECT
public:
    // Content text: the system font of this size within this width.
    static constexpr float kContentFontSize = 12;
    static constexpr float kContentWidth = 280;

    explicit KTCellViewContain(QWidget* parent = nullptr);
    // A new view from the view file, or nullptr when it cannot be loaded.
    static KTCellViewContain* load();

    ui::Label* lab_Title() const;
    ui::Label* lab_Content() const;
    ui::View* view_Back() const;
    ui::View* view_ContentBack() const;
    QString str_Time() const { return str_Time_; }
    QString str_From() const { return str_From_; }
    QString str_Content() const { return str_Content_; }

    // The title "\t<time>\t\t消息来自:<from>", the content, and the view taller by the
    // content's height beyond one line. A view flashed again starts from its file height.
    void flashViewContent(const QString& time, const QString& from, const QString& content);
    // The same with the content's extra height as measured before (a row keeps it with its
    // notice, so showing the row again measures nothing).
    void flashViewContent(const QString& time, const QString& from, const QString& content, float extra);

    // What the content adds beyond one line of text (0 for one line or none).
    static float extraHeightForContent(const QString& content);
    // The view's height in the view file.
    static float baseHeight();

private:
    QString str_Time_;
    QString str_From_;
    QString str_Content_;
    // The heights of the file, kept at the first flash (view, background, content box, content).
    float fileHeights_[4] = {-1, -1, -1, -1};
};
