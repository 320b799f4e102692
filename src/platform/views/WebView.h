#pragma once
#include "platform/system/WeakRef.h"
#include "platform/views/View.h"

#include <QString>
#include <QUrl>
#include <memory>

class QTextBrowser;

namespace ui {

class WebView;
class HttpClient;
class AreaDragScroller;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before every load the view would start (first load and each link followed).
    virtual bool shouldStartLoadWithRequest(WebView*, const QUrl&) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    virtual void didFailLoadWithError(WebView*, const QString&) {}
};

// A web page on a rich-text browser: HTML and pictures of the page's own folder, no scripts.
//
// Pages come from "http" and "https" addresses (fetched through the HTTP client) or from an
// HTML text with a base address. Any other address - a file, "javascript:", "data:", an
// empty text - is not loaded: the view shows an empty page and reports no failure.
//
// A page given as HTML text with a local base folder is the package's own and is shown as
// written, its pictures and linked pages read from that folder. Every other page (a web
// page, an HTML text without a base folder) comes from outside and passes HtmlSanitizer
// first; a long one is made ready off the main thread and shows when it is ready.
//
// A tapped link never takes the page away unless it loads another web page into a web page:
// a "tel:" link opens the application's call sheet, an http or https link of a page that is
// not a web page (the package's, a text from a service) opens outside, a link to a file of
// the page's base folder opens it, and any other link ("file:", "javascript:", "data:",
// unknown schemes) does nothing.
class WebView : public View {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    explicit WebView(const Rect& frame, QWidget* parent = nullptr);
    ~WebView() override;

    WebViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    void loadRequest(const QUrl& url);
    void loadHTMLString(const QString& html, const QUrl& baseURL);
    // Follows a link of the current page as a tap on it would (resolved against the page).
    void followLink(const QUrl& link);

    // The value of a script expression. Only "document.title" is understood (the page's
    // title, empty when it has none); scripts are never run, anything else gives "".
    QString evaluate(const QString& script) const;

    // The address of the page shown (empty for a blank page).
    QUrl url() const { return url_; }
    bool isLoading() const { return loading_; }
    // The page's text as a reader sees it.
    QString plainText() const;
    QTextBrowser* textBrowser() const { return browser_; }
    AreaDragScroller* dragScroller() const { return dragScroller_; }

    static bool isWebAddress(const QUrl& url);

    void layoutSubviews() override;

private:
    void init();
    void start(const QUrl& url);
    void showBlank();
    bool allowedLocal(const QUrl& url) const;
    // Shows a page from outside once it has passed the sanitizer, unless another load came first.
    void showOutsidePage(const QString& html, quint64 generation);
    void finishOutsidePage(const QString& page, quint64 generation);

    QTextBrowser* browser_ = nullptr;
    AreaDragScroller* dragScroller_ = nullptr;
    WeakRef<WebViewDelegate> delegate_;
    QUrl url_;
    QUrl localBase_;  // the base folder of a page given as HTML text, when it is a folder
    bool loading_ = false;
    quint64 generation_ = 0;
};

}  // namespace ui
