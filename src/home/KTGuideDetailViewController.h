#pragma once
#include "app/KTSuperViewController.h"
#include "home/KTC_WebLoad.h"
#include "platform/views/Label.h"
#include "platform/views/WebView.h"

#include <QPointer>

// One guide article: its page from the application package in the web view.
class KTGuideDetailViewController : public KTSuperViewController, public ui::WebViewDelegate {
    Q_OBJECT
public:
    KTGuideDetailViewController();

    // Set by the list before the page is shown.
    const KTC_WebLoad& model_WebLoad() const { return model_WebLoad_; }
    void setModel_WebLoad(const KTC_WebLoad& record) { model_WebLoad_ = record; }

    ui::WebView* web_Load() const { return web_Load_; }
    ui::Label* lab_Title() const { return lab_Title_; }

    // The base address of an article's page: the package folder that holds the page (the
    // package's resources are found by name wherever they lie, so the page's relative
    // addresses name files of its own folder); the package folder itself without a page.
    static QUrl baseURLForPage(const QString& location);

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);

    void didFailLoadWithError(ui::WebView* webView, const QString& error) override;

private:
    QPointer<ui::WebView> web_Load_;
    QPointer<ui::Label> lab_Title_;
    KTC_WebLoad model_WebLoad_;
};
