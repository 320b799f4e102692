#pragma once
#include "app/KTSuperViewController.h"
#include "platform/views/Label.h"
#include "platform/views/Button.h"
#include "platform/views/WebView.h"

#include <QPointer>
#include <QString>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The web page of a banner picture: the page of its link, with the page's title in the bar.
class QMRootScrollWebViewController : public KTSuperViewController, public ui::WebViewDelegate {
    Q_OBJECT
public:
    QString webUrl() const { return webUrl_; }
    void setWebUrl(const QString& url) { webUrl_ = url; }

    ui::WebView* webView() const { return webView_; }
    ui::Label* titleLabels() const { return titleLabels_; }

    void viewDidLoad() override;

    bool shouldStartLoadWithRequest(ui::WebView* webView, const QUrl& url) override;
    void webViewDidStartLoad(ui::WebView* webView) override;
    void webViewDidFinishLoad(ui::WebView* webView) override;

private:
    void showTitle();

    QString webUrl_;
    QPointer<ui::WebView> webView_;
    QPointer<ui::Button> backButton_;
    QPointer<ui::Label> titleLabels_;
};
