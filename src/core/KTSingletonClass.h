#pragma once
#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

class KTUserInfo;

// The session: the signed-in user, the device identifier, the signed-in and online flags and
// the coach-filter choices, for the life of the process. Its class-level operations hold the
// request envelope, the sign-in request and the code-to-text tables.
class KTSingletonClass {
public:
    static KTSingletonClass* shareSingletonClass();

    // --- session fields ---
    // Shared: a screen that kept the record of an earlier sign-in keeps seeing its values.
    std::shared_ptr<KTUserInfo> obj_UserInfo() const { return obj_UserInfo_; }
    void setObj_UserInfo(std::shared_ptr<KTUserInfo> info);
    QString str_DeviceStatic() const { return str_DeviceStatic_; }
    void setStr_DeviceStatic(const QString& value) { str_DeviceStatic_ = value; }
    bool isLogin() const { return isLogin_; }
    void setIsLogin(bool value) { isLogin_ = value; }
    bool isCan() const { return isCan_; }
    void setIsCan(bool value) { isCan_ = value; }
    qint64 index_Sex() const { return index_Sex_; }
    void setIndex_Sex(qint64 value) { index_Sex_ = value; }
    qint64 index_Age() const { return index_Age_; }
    void setIndex_Age(qint64 value) { index_Age_ = value; }
    qint64 index_Star() const { return index_Star_; }
    void setIndex_Star(qint64 value) { index_Star_ = value; }

    // The signed-in user's id, and the school code of the user's first school application;
    // null texts when nobody is signed in (requests then leave the parameter out).
    QString currentUid() const;
    QString currentSchoolCode() const;
    // Puts a text parameter into a request's parameters; a null text leaves it out.
    static void insertParam(QJsonObject& params, const QString& name, const QString& value);
    // The parameters a request made for the signed-in user starts from: "uid" and "schoolcode"
    // (currentUid, currentSchoolCode), each left out when null.
    static QJsonObject signedInParams();
    // The same with another school's code for "schoolcode" (left out when null).
    static QJsonObject signedInParamsForSchool(const QString& schoolcode);
    // The same as signedInParams with "page", the page number as text, for a page of a list.
    static QJsonObject signedInPageParams(int page);

    // --- service envelope (KTSingletonClassEnvelope.cpp) ---
    // {"content": compact JSON of {"datas": [params] or [], "authid": <tenant credential>}}
    static QJsonObject paragramerForJson(const QJsonObject* params);
    static QJsonObject paragramerForJson(const QJsonObject& params) { return paragramerForJson(&params); }
    // The application's short version without its dots ("1.2.0" gives "120").
    static QString versionText();

    // --- sign-in (KTSingletonClass.cpp) ---
    // "KRQM1025". An accepted answer whose "datas" holds no user record (empty, a text, null)
    // is refused as any other refusal: the tip alert with its "msg", nothing stored changes
    // and `finish` does not run.
    static void sendLoginWithUid(const QString& uid, const QString& password, bool save,
                                 std::function<void()> finish);

    // --- code tables and helpers (KTSingletonClassTables.cpp) ---
    static QString cacluteSubject(const QJsonValue& value);
    static QString cacluteStatus(const QJsonValue& value);
    static QString cacluteExamStatus(const QJsonValue& value);
    static QString cacluteCode(const QJsonValue& value);  // null text when the code is unknown
    static QString cacluteMiles(const QJsonValue& value);
    static QString cacluteHours(const QJsonValue& value);
    static QColor getColor(const QString& hex);
    static float boundingRectWithSize(float width, const QFont& font, const QString& text);

    // Weekday of a date text "yyyy-MM-dd", 0 (Sunday) to 6 (Saturday), in the Gregorian
    // calendar (what Zeller's congruence gives). Missing or non-numeric parts count as 0;
    // a month or day past its end runs on into the next ones.
    static int stringGetWeek(const QString& date);
    // Days in the month of a date text "yyyy-MM-dd" (year and month, split at "-"): 31 for
    // months 1, 3, 5, 7, 8, 10 and 12, 29 or 28 for month 2 by the leap-year rule, 30 for
    // every other month number (0 and numbers above 12 included).
    static int daysForMonth(const QString& date);

    // --- archived session user ---
    // Archives obj_UserInfo to "infoPlist.plist" in the documents folder. The record archives
    // none of its fields, so the file only ever holds an empty record (and never a password).
    static void saveUserInfo();
    // Restores obj_UserInfo from that file: always a new, empty record (also when the file is
    // missing).
    static void getUserInfo();
    static QString userInfoArchivePath();

    // Tests only: forget the session, as after a restart.
    static void resetForTesting();

private:
    KTSingletonClass();
    ~KTSingletonClass();
    KTSingletonClass(const KTSingletonClass&) = delete;
    KTSingletonClass& operator=(const KTSingletonClass&) = delete;

    std::shared_ptr<KTUserInfo> obj_UserInfo_;
    QString str_DeviceStatic_;
    bool isLogin_ = false;
    bool isCan_ = false;
    qint64 index_Sex_ = 0;
    qint64 index_Age_ = 0;
    qint64 index_Star_ = 0;
};
