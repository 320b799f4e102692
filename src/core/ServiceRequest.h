#pragma once
#include "core/Messages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class AlertViewDelegate;
class HttpClient;
}

// The request pattern the screens use to talk to the service directly (the direct road):
//
//   1. a new HTTP client that accepts answers served as "text/plain" or "text/html" only;
//   2. the progress overlay "正在获取" with the clear mask (touches blocked, screen visible);
//   3. the parameters wrapped by KTSingletonClass::paragramerForJson and posted to
//      base URL + "/" + code;
//   4. an accepted answer first dismisses the overlay, then
//        - "code" is the text "1": the screen's handler gets the whole answer;
//        - anything else (another text, a number, no "code", an answer that is not an
//          object): the alert "温馨提示" with the answer's "msg" and the one button "确定",
//          the given tag and delegate. A "msg" that is missing or not a text (a number,
//          null) gives an empty message; numbers are not turned into text;
//   5. a transport failure shows "获取信息失败，请检查网络" as the overlay's error.
//
// Typical use from a screen:
//
//   ServiceRequest::send("KRQM3040", params, 19951023, this, this,
//                        [this](const QJsonObject& answer) {
//                            const QJsonObject record = ServiceRequest::firstRecord(answer);
//                            ...
//                        });
//
// The owner guards the screen: a screen may be released before its answer comes. The
// overlay is still dismissed and the refusal alert and failure message still shown (the
// alert then has no delegate), but the handler and the onRefusal/onFailure closures run only
// while the owner lives. Pass a null owner to run them unconditionally.
//
// Nothing cancels a request and there is no retry. Call from the main thread; everything
// runs on the main thread.
class ServiceRequest {
public:
    using Handler = std::function<void(const QJsonObject& answer)>;

    static constexpr int kAlertTag = 19951023;

    struct Options {
        // Status text of the progress overlay.
        QString status = Messages::kLoading;
        // false: the request neither shows nor dismisses the overlay; an overlay that is up
        // stays as it is (a failure message, when on, still takes its place).
        bool overlay = true;
        // false: every accepted answer goes to the handler whatever its "code"; no alert.
        bool checkCode = true;
        // false: a refusal only dismisses the overlay (no alert).
        bool refusalAlert = true;
        // false: a transport failure only dismisses the overlay (no message).
        bool failureMessage = true;
        // Runs after the default outcome of a refusal / a transport failure (after the alert
        // or message when those are on), while the owner lives. Lists use them to settle their
        // refresh control; a screen with its own refusal text turns refusalAlert off and
        // shows it here.
        std::function<void(const QJsonObject& answer)> onRefusal;
        std::function<void()> onFailure;
    };

    // The online check's variant: no overlay, "code" not examined, failures silent.
    static Options silent();
    // The lists' variant: the overlay is shown, but refusals and failures only dismiss it.
    static Options quiet();

    // Sends `code` with `params` (std::nullopt: no parameter object, "datas" is []).
    static void send(const QString& code, const std::optional<QJsonObject>& params, int alertTag,
                     ui::AlertViewDelegate* delegate, QObject* owner, Handler onAccepted,
                     Options options);
    // The same with the default options.
    static void send(const QString& code, const std::optional<QJsonObject>& params, int alertTag,
                     ui::AlertViewDelegate* delegate, QObject* owner, Handler onAccepted);

    // A new client set up for the service: answers accepted only as "text/plain" or
    // "text/html" (an answer served as "application/json" is a transport failure).
    static std::shared_ptr<ui::HttpClient> newClient();

    // Reading an answer. None of these indexes past the end or yields a non-object record.
    // "code" is the text "1".
    static bool isAccepted(const QJsonObject& answer);
    // "msg" when it is a text, else an empty text.
    static QString message(const QJsonObject& answer);
    // "datas" when it is an array, else an empty array.
    static QJsonArray records(const QJsonObject& answer);
    // The first element of "datas" when there is one and it is an object, else an empty object.
    static QJsonObject firstRecord(const QJsonObject& answer);
};
