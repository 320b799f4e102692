#include "schools/SchoolInfoViewController.h"

#include "core/Read.h"
#include "core/ServiceRequest.h"
#include "platform/data/ImageLoader.h"
#include "platform/navigation/Application.h"
#include "platform/scenes/ClassRegistry.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/WebView.h"
#include "shared/SchoolRow.h"
#include "schools/SchoolScreens.h"

#include <QRegularExpression>

UI_REGISTER_VIEW_CONTROLLER(SchoolInfoViewController);

SchoolInfoViewController::SchoolInfoViewController(QObject* parent) : KTSuperViewController(parent)
{
    registerAction(QStringLiteral("callBtnClick"), [this](ui::View* sender) { callBtnClick(sender); });
    registerAction(QStringLiteral("mapBtnClick"), [this](ui::View* sender) { mapBtnClick(sender); });
    registerAction(QStringLiteral("changeBtnClick"), [this](ui::View* sender) { changeBtnClick(sender); });
}

ui::WebView* SchoolInfoViewController::webview() const
{
    return webview_;
}

QString SchoolInfoViewController::enrolmentText(const QJsonObject& school)
{
    return SchoolRow::enrolmentText(school);
}

QString SchoolInfoViewController::distanceText(const QJsonObject& school)
{
    const QString key = QStringLiteral("distance");
    if (!school.contains(key))
        return QStringLiteral("暂无距离");
    // Metres as the record holds them, no conversion.
    return QStringLiteral("距离：%1").arg(Read::textOrEmpty(school, key));
}

std::optional<QUrl> SchoolInfoViewController::telephoneURL(const QString& phone)
{
    QString number;
    for (const QChar c : phone) {
        if (c.category() != QChar::Separator_Space)
            number.append(c);
    }
    static const QRegularExpression plausible(QStringLiteral("^\\+?[0-9()\\-]+$"));
    if (!plausible.match(number).hasMatch())
        return std::nullopt;
    int digits = 0;
    for (const QChar c : number)
        digits += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? 1 : 0;
    if (digits < 3)
        return std::nullopt;
    number.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    // "tel:" and the number: after "tel://" the number would be read as a host name, where a
    // leading "+" is refused and digits alone are taken for an IP address ("110" would
    // become "0.0.0.110").
    return QUrl(QStringLiteral("tel:") + number);
}

void SchoolInfoViewController::viewDidLoad()
{
    KTSuperViewController::viewDidLoad();
    titleLab = outlet<ui::Label>(QStringLiteral("titleLab"));
    nameLab = outlet<ui::Label>(QStringLiteral("nameLab"));
    logoImg = outlet<ui::ImageView>(QStringLiteral("logoImg"));
    xingView = outlet<ui::View>(QStringLiteral("xingView"));
    numLab = outlet<ui::Label>(QStringLiteral("numLab"));
    disLab = outlet<ui::Label>(QStringLiteral("disLab"));
    phoneLab = outlet<ui::Label>(QStringLiteral("phoneLab"));
    poiLab = outlet<ui::Label>(QStringLiteral("poiLab"));
    webview_ = outlet<ui::WebView>(QStringLiteral("webview"));
    if (isShortScreen())
        stretchToFoot(webview_);

    const QString name = Read::textOrEmpty(schoolDic_, QStringLiteral("schoolname"));
    if (titleLab)
        titleLab->setText(name);
    if (logoImg)
        ui::ImageLoader::shared().setImage(logoImg, Read::textOrEmpty(schoolDic_, QStringLiteral("imgpath")),
                                           ui::Image::named(QStringLiteral("tempImg")));
    if (nameLab)
        nameLab->setText(name);
    if (xingView) {
        const int lit = SchoolRow::litStars(schoolDic_);
        for (int i = 0; i < 5; ++i) {
            auto* star = new ui::ImageView(ui::Rect{20.0f * i, 2, 16, 16});
            star->setImage(ui::Image::named(i < lit ? QStringLiteral("Z_CommonImage_StarImgH_S")
                                                    : QStringLiteral("Z_CommonImage_StarImgN_S")));
            xingView->addSubview(star);
        }
    }
    if (numLab)
        numLab->setText(enrolmentText(schoolDic_));
    if (disLab)
        disLab->setText(distanceText(schoolDic_));
    if (phoneLab)
        phoneLab->setText(Read::textOrEmpty(schoolDic_, QStringLiteral("phone")));
    if (poiLab)
        poiLab->setText(Read::textOrEmpty(schoolDic_, QStringLiteral("address")));
    sendRequest();
}

void SchoolInfoViewController::sendRequest()
{
    // The page of the school shown, not of the learner's own school.
    const QJsonObject params{{QStringLiteral("schoolcode"), Read::textOrEmpty(schoolDic_, QStringLiteral("schoolcode"))}};
    ServiceRequest::send(QStringLiteral("KRQM3031"), params, ServiceRequest::kAlertTag, nullptr, this,
                         [this](const QJsonObject& answer) {
                             const QJsonArray datas = ServiceRequest::records(answer);
                             if (datas.isEmpty() || !webview_)
                                 return;
                             // Shown without scripts and without a base address, so the page
                             // can reach no local file; anything but a text is no page.
                             const QJsonValue page = datas.first();
                             webview_->loadHTMLString(page.isString() ? page.toString() : QString(), QUrl());
                         });
}

void SchoolInfoViewController::callBtnClick(ui::View*)
{
    const QString phone = phoneLab ? phoneLab->text() : Read::textOrEmpty(schoolDic_, QStringLiteral("phone"));
    if (const std::optional<QUrl> url = telephoneURL(phone))
        ui::Application::sharedApplication()->openURL(*url);
}

void SchoolInfoViewController::mapBtnClick(ui::View*)
{
    SchoolScreens::pushSingleSchoolMap(this, schoolDic_);
}

void SchoolInfoViewController::changeBtnClick(ui::View*)
{
    SchoolScreens::chooseSchool(this, schoolDic_);
}
