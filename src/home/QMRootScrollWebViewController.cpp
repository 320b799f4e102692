#include "home/QMRootScrollWebViewController.h"

#include "platform/system/WeakRef.h"
#include "platform/views/Button.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"

UI_REGISTER_VIEW_CONTROLLER(QMRootScrollWebViewController);

void QMRootScrollWebViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    webView_ = outlet<ui::WebView>(QStringLiteral("webView"));
    backButton_ = outlet<ui::Button>(QStringLiteral("backButton"));
    titleLabels_ = outlet<ui::Label>(QStringLiteral("titleLabels"));

    if (isShortScreen())
        stretchToFoot(webView_);
    if (backButton_) {
        backButton_->clickWithEvent(ui::ControlEvent::TouchUpInside, ui::guard(this, [this] { backAction(); }));
    }
    if (webView_) {
        webView_->setDelegate(this);
        // Only web addresses are opened; anything else leaves the page empty.
        webView_->loadRequest(QUrl(webUrl_.trimmed(), QUrl::StrictMode));
    }
}

void QMRootScrollWebViewController::showTitle()
{
    if (!webView_ || !titleLabels_)
        return;
    const QString title = webView_->evaluate(QStringLiteral("document.title"));
    if (!title.isEmpty())
        titleLabels_->setText(title);
}

bool QMRootScrollWebViewController::shouldStartLoadWithRequest(ui::WebView*, const QUrl&)
{
    showTitle();
    return true;
}

void QMRootScrollWebViewController::webViewDidStartLoad(ui::WebView*)
{
    showTitle();
}

void QMRootScrollWebViewController::webViewDidFinishLoad(ui::WebView*)
{
    showTitle();
}
