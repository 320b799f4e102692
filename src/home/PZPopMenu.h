#pragma once
#include "home/PZMenuItem.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "platform/navigation/ViewController.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

// The drop-down menu: a dark column at the screen's right edge, 65 points from the top, over
// a backdrop that closes it. Rows of 30 points under an optional header view.
class PZPopMenu : public ui::View, public ui::OutletOwner, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
public:
    using Handle = std::function<void(std::shared_ptr<PZMenuItem> item, const ui::IndexPath& indexPath)>;
    using HeaderMaker = std::function<ui::View*(float width)>;

    explicit PZPopMenu(QWidget* parent = nullptr);

    // A new menu from the view file, not yet shown.
    static PZPopMenu* installPopMenuWithItems(const QList<std::shared_ptr<PZMenuItem>>& items, HeaderMaker header,
                                              Handle handle);

    void show();
    void dismiss();
    void flashView();
    void backClicked();

    float flt_MenuHeight = 0;
    ui::TableView* tabV_Menu() const { return tabV_Menu_; }
    ui::View* view_Header() const { return view_Header_; }
    QList<std::shared_ptr<PZMenuItem>> arr_DataSource() const { return arr_DataSource_; }

    // Table data source and delegate.
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    float heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    float heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

    // The column's share of the screen width.
    static constexpr float kWidthShare = 0.5625f;
    static constexpr float kTop = 65;
    static constexpr float kRowHeight = 30;

private:
    QPointer<ui::TableView> tabV_Menu_;
    QPointer<ui::View> view_Header_;
    QList<std::shared_ptr<PZMenuItem>> arr_DataSource_;
    Handle aHandle_;
    bool dismissing_ = false;
};
