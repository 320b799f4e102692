#include "platform/views/WebView.h"

#include "platform/data/HttpClient.h"
#include "platform/lists/AreaDragScroller.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>

namespace ui {

namespace {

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
    loadRequest(target);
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
    QPointer<WebView> self(this);
    auto client = HttpClient::create();
    client->GET(
        url.toString(QUrl::FullyEncoded),
        [self, generation](const QByteArray& body, const QString& contentType) {
            if (!self || self->generation_ != generation)
                return;
            self->loading_ = false;
            const QString html = decodeHtml(body, contentType);
            if (contentType.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive))
                self->browser_->setPlainText(html);
            else
                self->browser_->setHtml(html);
            if (self->delegate_)
                self->delegate_->webViewDidFinishLoad(self);
        },
        [self, generation](const HttpFailure& failure) {
            if (!self || self->generation_ != generation)
                return;
            self->loading_ = false;
            if (self->delegate_)
                self->delegate_->didFailLoadWithError(self, failure.description);
        });
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    ++generation_;
    loading_ = true;
    if (delegate_)
        delegate_->webViewDidStartLoad(this);
    const QUrl base = baseURL.isLocalFile() ? baseURL : QUrl();
    static_cast<PageBrowser*>(browser_)->localBase = base;
    browser_->setHtml(html);
    url_ = baseURL;
    localBase_ = base;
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
