#pragma once
#include "core/QMBaseTool.h"

#include <QJsonObject>
#include <QString>
#include <functional>

// The requests several screens share: banner pictures, school search, the password-reset code
// and the new password, the user's complaint lists and the two complaint submissions. All go
// through the request tool (QMHttpTool), which shows "网络连接超时，请检查网络连接" itself on a
// transport failure; the failure closures are passed on and never called.
//
// The banner, search, reset-code and new-password operations hand the caller only answers
// whose "code" is "1"; any other answer shows its "msg" as the overlay's error and the caller
// hears nothing. The four complaint operations hand the caller every answer.
//
// A parameter given as a null text is left out of the request.
class QMRootViewScrollImagesRequest : public QMBaseTool {
public:
    using Success = std::function<void(const QJsonObject& answer)>;
    using Failure = std::function<void(const QJsonObject& error)>;

    // "KRQM1070": plat "2", Imei, version.
    static void getTopScrollViewImagesRequestSuccess(Success success, Failure failure = {});
    // "KRQM1045": uid (the signed-in user), channelid and baiduuid (the push service's
    // identifiers kept by QMSingleTool), Imei, version.
    static void bindingBaiduIdWithQomarIdRequestSuccess(Success success, Failure failure = {});
    // "KRQM3032": uid (the signed-in user, left out when nobody is), data, pageSize 10, pageNumber.
    static void getSearchSchoolListWithKey(const QString& key, int page, Success success, Failure failure = {});
    // "KRQM1031": uid, receiveAddress.
    static void getCodeForgetWithUserId(const QString& uid, const QString& emailOrPhone, Success success,
                                        Failure failure = {});
    // "KRQM1032": uid, password.
    static void changePassWordWithUserId(const QString& uid, const QString& passWord, Success success,
                                         Failure failure = {});
    // "KRQM30130": uid. Every answer goes to the caller.
    static void getTestComplaintListWithUserId(const QString& uid, Success success, Failure failure = {});
    // "KRQM30135": uid. Every answer goes to the caller.
    static void getSchoolComplaintListWithUserId(const QString& uid, Success success, Failure failure = {});
    // "KRQM3089": uid, examid, complaint_user, complaint_desc. Every answer goes to the caller.
    static void testComplaintListWithUserId(const QString& uid, const QString& examid, const QString& complaint_user,
                                            const QString& complaint_desc, Success success, Failure failure = {});
    // "KRQM30125": uid, schoolcode, schoolname, complaint_user, complaint_desc. Every answer goes
    // to the caller.
    static void schoolComplaintListWithUserId(const QString& uid, const QString& schoolcode,
                                              const QString& schoolname, const QString& complaint_user,
                                              const QString& complaint_desc, Success success,
                                              Failure failure = {});
};
