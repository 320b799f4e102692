#include "home/KTGuideDetailViewController.h"

#include "platform/data/Bundle.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/Label.h"
#include "platform/views/ProgressHUD.h"

#include <QFile>

UI_REGISTER_VIEW_CONTROLLER(KTGuideDetailViewController);

namespace {
// A page is read up to this size; a longer one is not shown.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
}  // namespace

KTGuideDetailViewController::KTGuideDetailViewController()
{
    registerAction(QStringLiteral("buttonClicked"), [this](ui::View* sender) { buttonClicked(sender); });
}

QUrl KTGuideDetailViewController::baseURLForPage(const QString& location)
{
    const QUrl folder = ui::Bundle::main().folderURLForResourcePath(location);
    return folder.isEmpty() ? ui::Bundle::main().bundleURL() : folder;
}

void KTGuideDetailViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    web_Load_ = outlet<ui::WebView>(QStringLiteral("web_Load"));
    lab_Title_ = outlet<ui::Label>(QStringLiteral("lab_Title"));
    if (isShortScreen())
        stretchToFoot(web_Load_);
    if (lab_Title_)
        lab_Title_->setText(model_WebLoad_.str_Name);
    if (!web_Load_)
        return;
    web_Load_->setDelegate(this);
    // A page that is missing or cannot be read has no text: the view shows an empty page.
    QString html;
    QFile file(model_WebLoad_.str_Location);
    if (!model_WebLoad_.str_Location.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kMaxPageBytes)
        html = QString::fromUtf8(file.readAll());
    web_Load_->loadHTMLString(html, baseURLForPage(model_WebLoad_.str_Location));
}

void KTGuideDetailViewController::buttonClicked(ui::View* sender)
{
    popOnBackButton(sender);
}

void KTGuideDetailViewController::didFailLoadWithError(ui::WebView*, const QString&)
{
    ui::ProgressHUD::showErrorWithStatus(QStringLiteral("加载失败,请求稍后再试"));
}
