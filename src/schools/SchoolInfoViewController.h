#pragma once
#include "app/KTSuperViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <optional>

namespace ui {
class ImageView;
class Label;
class WebView;
}  // namespace ui

// The school page: the header of one school from its list record, the school's introduction
// that the service sends ("KRQM3031") as a page without scripts, and buttons to call the
// school, see it on the map and choose it. Opened by the school list's and the search
// results' logo buttons and by a school's bubble on the map.
class SchoolInfoViewController : public KTSuperViewController {
    Q_OBJECT
public:
    explicit SchoolInfoViewController(QObject* parent = nullptr);

    QJsonObject schoolDic() const { return schoolDic_; }
    // Handed over by the opener before the screen loads.
    void setSchoolDic(const QJsonObject& schoolDic) { schoolDic_ = schoolDic; }
    ui::WebView* webview() const;

    // The header's texts, by their rules.
    static QString enrolmentText(const QJsonObject& school);
    static QString distanceText(const QJsonObject& school);
    // The address a call opens for a telephone text, or nothing when the text is not a
    // plausible number: blanks removed, an optional leading "+", then only digits, "-", "("
    // and ")", with at least three digits; the address is "tel:" and that text without the
    // brackets.
    static std::optional<QUrl> telephoneURL(const QString& phone);

    void viewDidLoad() override;
    void sendRequest();
    void callBtnClick(ui::View* sender);
    void mapBtnClick(ui::View* sender);
    void changeBtnClick(ui::View* sender);

private:
    QJsonObject schoolDic_;
    QPointer<ui::Label> titleLab;
    QPointer<ui::Label> nameLab;
    QPointer<ui::ImageView> logoImg;
    QPointer<ui::View> xingView;
    QPointer<ui::Label> numLab;
    QPointer<ui::Label> disLab;
    QPointer<ui::Label> phoneLab;
    QPointer<ui::Label> poiLab;
    QPointer<ui::WebView> webview_;
};
