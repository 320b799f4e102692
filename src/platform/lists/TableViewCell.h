#pragma once
#include "platform/views/View.h"
#include "platform/navigation/ViewController.h"

namespace ui {

class Label;
class ImageView;

enum class TableViewCellStyle {
    Default,   // image on the left, one text
    Value1,    // text on the left, grey detail text on the right
    Value2,    // blue right-aligned text, then the detail text
    Subtitle,  // text with a smaller grey detail line below it
};

enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

// One row of a table. Subclasses (often laid out in view files, binding their outlets by
// name) put their views into contentView(); the standard styles offer a text label, a
// detail text label and an image view, made when first asked for.
//
// Highlighted is the state while a finger rests on the row; selected stays until the row
// is deselected. Both show the selection background unless the selection style is None.
class TableViewCell : public View, public OutletOwner {
    Q_OBJECT
public:
    explicit TableViewCell(QWidget* parent = nullptr);
    TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    QString reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }

    View* contentView() const { return contentView_; }
    Label* textLabel();
    // None for the default style, which has no detail text.
    Label* detailTextLabel();
    ImageView* imageView();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    // Shown under the content while the row is highlighted or selected.
    View* selectedBackgroundView() const { return selectedBackground_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view of the caller's in place of the standard accessory (taken over by the cell).
    View* accessoryView() const { return accessoryView_; }
    void setAccessoryView(View* view);

    // The line at the row's foot, set by the table from its separator style.
    bool showsSeparator() const { return showsSeparator_; }
    void setSeparator(bool shown, const QColor& color, float leftInset);
    View* separatorView() const { return separator_; }

    // Called when the table takes the cell from its reuse queue, before the data source
    // fills it again; resets the selection state.
    virtual void prepareForReuse();

    void layoutSubviews() override;

private:
    void init();
    void updateSelectionAppearance();
    float accessoryWidth() const;

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    QString reuseIdentifier_;
    View* contentView_ = nullptr;
    View* selectedBackground_ = nullptr;
    View* separator_ = nullptr;
    View* accessory_ = nullptr;
    View* accessoryView_ = nullptr;
    Label* textLabel_ = nullptr;
    Label* detailTextLabel_ = nullptr;
    ImageView* imageView_ = nullptr;
    bool selected_ = false;
    bool highlighted_ = false;
    bool showsSeparator_ = false;
    float separatorInset_ = 15;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
};

}  // namespace ui
