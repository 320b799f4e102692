#pragma once
#include "app/KTSuperViewController.h"
#include "home/KTC_WebLoad.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"

#include <QList>
#include <QPointer>
#include <optional>

// The articles of one guide section, one 30-point row each; a row opens its article.
class KTGuideListViewController : public KTSuperViewController, public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 30;

    KTGuideListViewController();

    // Set by the guide page before the list is shown.
    const QList<KTC_WebLoad>& arr_DataSource() const { return arr_DataSource_; }
    void setArr_DataSource(const QList<KTC_WebLoad>& records) { arr_DataSource_ = records; }
    QString str_Title() const { return str_Title_; }
    void setStr_Title(const QString& title) { str_Title_ = title; }

    ui::TableView* tab_List() const { return tab_List_; }
    ui::Label* lab_Text() const { return lab_Text_; }

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);
    void prepareForSegue(ui::StoryboardSegue& segue, QObject* sender) override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    float heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& indexPath) override;

private:
    QPointer<ui::TableView> tab_List_;
    QPointer<ui::Label> lab_Text_;
    QList<KTC_WebLoad> arr_DataSource_;
    QString str_Title_;
    // The record of the row tapped, handed to the article page by the segue.
    std::optional<KTC_WebLoad> chosen_;
};
