#pragma once
#include <QString>

namespace ui {
class AlertView;
class AlertViewDelegate;
}  // namespace ui

// The fixed texts that the screens and the request tools share, and the tip alert. Screens
// reach the alert through KTSuperViewController::showTipAlert; code outside a screen (the
// request pattern, the location manager) uses these directly.
class Messages {
public:
    // The tip alert: title and its one button.
    static inline const QString kTipTitle = QStringLiteral("温馨提示");
    static inline const QString kTipButton = QStringLiteral("确定");

    // Progress overlay: the status while a request runs, the direct road's transport failure
    // and the request tool's transport failure.
    static inline const QString kLoading = QStringLiteral("正在获取");
    static inline const QString kLoadFailed = QStringLiteral("获取信息失败，请检查网络");
    static inline const QString kTimedOut = QStringLiteral("网络连接超时，请检查网络连接");

    // Shows the tip alert: kTipTitle, the message, the one button kTipButton, the tag and the
    // delegate (may be null). The alert releases itself when it closes.
    static ui::AlertView* showTipAlert(const QString& message, int tag, ui::AlertViewDelegate* delegate);

    Messages() = delete;
};
