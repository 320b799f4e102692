#include "platform/views/WebView.h"

#include "platform/data/HtmlSanitizer.h"
#include "platform/data/HttpClient.h"
#include "platform/navigation/Application.h"
#include "platform/lists/AreaDragScroller.h"
#include "platform/views/TextLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThreadPool>

namespace ui {

namespace {

// An outside page up to this length is sanitized on the spot (well under a millisecond per
// kilobyte); a longer one on a worker thread.
constexpr qsizetype kInlineSanitizeChars = 32 * 1024;

// A browser that only loads pictures and style sheets of local pages; remote pages get their
// text only (their resources would need the network inside a synchronous call).
class PageBrowser : public QTextBrowser {
public:
    explicit PageBrowser(QWidget* parent) : QTextBrowser(parent) {}
    QUrl localBase;

protected:
    QVariant loadResource(int, const QUrl& name) override
    {
        if (localBase.isEmpty())
            return {};
        const QUrl resolved = localBase.resolved(name);
        if (!resolved.isLocalFile())
            return {};
        const QString base = QFileInfo(localBase.toLocalFile()).absolutePath();
        const QString path = QFileInfo(resolved.toLocalFile()).absoluteFilePath();
        if (!path.startsWith(base + QLatin1Char('/')))
            return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }
};

QString decodeHtml(const QByteArray& body, const QString& contentType)
{
    QString charset;
    const qsizetype at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0)
        charset = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

}  // namespace

WebView::WebView(QWidget* parent) : View(parent) { init(); }

WebView::WebView(const Rect& frame, QWidget* parent) : View(frame, parent) { init(); }

WebView::~WebView() = default;

void WebView::init()
{
    setBackgroundColor(Qt::white);
    auto* browser = new PageBrowser(this);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setFrameShape(QFrame::NoFrame);
    // Links answer a tap; a drag scrolls the page and selects nothing.
    browser->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    browser_ = browser;
    dragScroller_ = new AreaDragScroller(browser_, this);
    QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
    layoutSubviews();
}

void WebView::layoutSubviews()
{
    browser_->setGeometry(0, 0, int(frame().width), int(frame().height));
}

bool WebView::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebView::allowedLocal(const QUrl& url) const
{
    if (localBase_.isEmpty() || !url.isLocalFile())
        return false;
    const QString base = QFileInfo(localBase_.toLocalFile()).absolutePath();
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    return path.startsWith(base + QLatin1Char('/')) && QFileInfo(path).isFile();
}

void WebView::showBlank()
{
    ++generation_;
    loading_ = false;
    url_ = QUrl();
    localBase_ = QUrl();
    static_cast<PageBrowser*>(browser_)->localBase = QUrl();
    browser_->clear();
}

void WebView::loadRequest(const QUrl& url)
{
    if (!isWebAddress(url)) {
        showBlank();
        return;
    }
    if (delegate_ && !delegate_->shouldStartLoadWithRequest(this, url))
        return;
    start(url);
}

void WebView::followLink(const QUrl& link)
{
    const QUrl target = url_.isEmpty() ? link : url_.resolved(link);
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == url_.adjusted(QUrl::RemoveFragment)) {
        browser_->scrollToAnchor(target.fragment());
        return;
    }
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("tel")) {
        Application::sharedApplication()->openURL(target);
        return;
    }
    if (allowedLocal(target)) {
        if (delegate_ && !delegate_->shouldStartLoadWithRequest(this, target))
            return;
        QFile file(target.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString html = QString::fromUtf8(file.readAll());
        const QUrl base = localBase_;
        ++generation_;
        loading_ = true;
        if (delegate_)
            delegate_->webViewDidStartLoad(this);
        browser_->setHtml(html);
        url_ = target;
        localBase_ = base;
        loading_ = false;
        if (delegate_)
            delegate_->webViewDidFinishLoad(this);
        return;
    }
    if (!isWebAddress(target))
        return;
    // A web page's links load in its place, as a browser's do; a link of any other page
    // opens outside, and the page stays.
    if (isWebAddress(url_))
        loadRequest(target);
    else
        Application::sharedApplication()->openURL(target);
}

void WebView::start(const QUrl& url)
{
    const quint64 generation = ++generation_;
    loading_ = true;
    url_ = url;
    localBase_ = QUrl();
    static_cast<PageBrowser*>(browser_)->localBase = QUrl();
    if (delegate_)
        delegate_->webViewDidStartLoad(this);
    auto client = HttpClient::create();
    client->GET(
        url.toString(QUrl::FullyEncoded),
        guard(this, [this, generation](const QByteArray& body, const QString& contentType) {
            if (generation_ != generation)
                return;
            const QString html = decodeHtml(body, contentType);
            if (contentType.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive)) {
                loading_ = false;
                browser_->setPlainText(
                    TextLayout::withoutDirectionControls(html.left(HtmlSanitizer::Limits().maxTextChars)));
                if (delegate_)
                    delegate_->webViewDidFinishLoad(this);
                return;
            }
            showOutsidePage(html, generation);
        }),
        guard(this, [this, generation](const HttpFailure& failure) {
            if (generation_ != generation)
                return;
            loading_ = false;
            if (delegate_)
                delegate_->didFailLoadWithError(this, failure.description);
        }));
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    const quint64 generation = ++generation_;
    loading_ = true;
    if (delegate_)
        delegate_->webViewDidStartLoad(this);
    const QUrl base = baseURL.isLocalFile() ? baseURL : QUrl();
    static_cast<PageBrowser*>(browser_)->localBase = base;
    url_ = baseURL;
    localBase_ = base;
    if (base.isEmpty()) {
        showOutsidePage(html, generation);
        return;
    }
    browser_->setHtml(html);
    loading_ = false;
    if (delegate_)
        delegate_->webViewDidFinishLoad(this);
}

void WebView::showOutsidePage(const QString& html, quint64 generation)
{
    if (html.size() <= kInlineSanitizeChars) {
        finishOutsidePage(HtmlSanitizer::sanitize(html), generation);
        return;
    }
    // The answer comes back through the application object, which outlives every view; the
    // view is looked at on the main thread only.
    QPointer<WebView> self(this);
    QThreadPool::globalInstance()->start([self, html, generation] {
        QString page = HtmlSanitizer::sanitize(html);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, page = std::move(page)] {
                if (self)
                    self->finishOutsidePage(page, generation);
            },
            Qt::QueuedConnection);
    });
}

void WebView::finishOutsidePage(const QString& page, quint64 generation)
{
    if (generation_ != generation)
        return;
    browser_->setHtml(page);
    loading_ = false;
    if (delegate_)
        delegate_->webViewDidFinishLoad(this);
}

QString WebView::evaluate(const QString& script) const
{
    if (script.trimmed() == QLatin1String("document.title"))
        return browser_->documentTitle();
    return {};
}

QString WebView::plainText() const
{
    return browser_->toPlainText();
}

}  // namespace ui
