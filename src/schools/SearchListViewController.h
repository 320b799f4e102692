#pragma once
#include "app/KTSuperViewController.h"
#include "core/PagedList.h"
#include "platform/lists/RefreshControl.h"
#include "platform/lists/TableView.h"
#include "platform/text/TextField.h"

#include <QJsonObject>
#include <QPointer>

namespace ui {
class Button;
}

// The school search: schools found by a fragment of their name ("KRQM3032" through the request
// catalogue), page by page from page 0, in the rows of the school list. A row chooses the
// school (announced with "ChangeSchoolNTF") and returns to the coach list; the button over a
// row's logo opens the school page; the map button shows the results as pins.
//
// A list is started by a search (the search button or Return) or a pull-down, which read the
// key field; its load-mores ask for the same key. A refused or failed page shows the request
// catalogue's message and leaves the list and the control's running state as they are; the
// next search settles it.
class SearchListViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                 public ui::TableViewDelegate, public ui::RefreshControlDelegate,
                                 public ui::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr float kTableTop = 113;

    explicit SearchListViewController(QObject* parent = nullptr);

    int pageNum() const { return list_.pageNum(); }
    ui::RefreshControl* ctrl_Refresh() const { return ctrl_Refresh_; }
    // "dataArr": the schools found so far.
    const QList<QJsonObject>& dataArr() const { return list_.rows(); }
    ui::TextField* keyField() const { return keyField_; }
    ui::TableView* tableView() const { return tableView_; }
    // The key the current list was started with.
    QString searchKey() const { return searchKey_; }

    void viewDidLoad() override;
    // A new search: the list starts over from page 0 with the key field's text.
    void newSearch();
    void getSearchResultRequest(const PagedListBase::Ticket& ticket);
    void loadPullToRefresh();
    void refreshFinshed();
    void infoBtnClick(ui::View* sender);

    bool textFieldShouldReturn(ui::TextField* textField) override;

    void beginPullDownRefreshing() override;
    void beginLoadMoreRefreshing() override;
    QString displayAutoLoadMoreRefreshedMessage() override;
    bool hasMoreToLoad() override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

private:
    PagedList<QJsonObject> list_{0};
    QString searchKey_;
    QPointer<ui::RefreshControl> ctrl_Refresh_;
    QPointer<ui::TextField> keyField_;
    QPointer<ui::Button> searchButton;
    QPointer<ui::Button> mapButton;
    QPointer<ui::Button> backButton;
    QPointer<ui::TableView> tableView_;
};
