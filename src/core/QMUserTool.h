#pragma once
#include "core/QMBaseTool.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class QMUserModel;

// Two older account requests, sent through the request tool (QMHttpTool) to the address
// "<code>/?<tenant segment>" after the base URL, with the form fields "datas" (a list of the
// one parameter object) and "authid" themselves rather than wrapped in "content".
//
// An answer whose "code" is "1" goes to the success closure; any other answer shows its
// "msg" as the overlay's error and the caller hears nothing. A transport failure shows the
// request tool's own message; the failure closures are never called.
class QMUserTool : public QMBaseTool {
public:
    using Success = std::function<void(const QJsonObject& answer)>;
    using UserSuccess = std::function<void(std::shared_ptr<QMUserModel> user)>;
    using Failure = std::function<void(const QJsonObject& error)>;

    // "KRQM14": username, email, password.
    static void registWithUserName(const QString& username, const QString& email, const QString& password,
                                   Success success, Failure failure = {});
    // "KRQM15": account, password, version "1", imei "1". The success closure receives the
    // user record made from the first record of "datas".
    static void loginWithUserName(const QString& username, const QString& password, UserSuccess success,
                                  Failure failure = {});

    // The path after the base URL: "KRQM14/?9RkkkkWpTn6" for "KRQM14".
    static QString pathForCode(const QString& code);
};
