#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// One school application of the user as a keyed-archivable record (the same data as
// KTB_UserModel). Absent texts are null QStrings.
class QMUserAppsModel : public Value {
public:
    // A new record filled from `dict` by setValues.
    static std::shared_ptr<QMUserAppsModel> userAppsWithDict(const QJsonObject& dict);

    QString appcode() const { return appcode_; }
    void setAppcode(const QString& value) { appcode_ = value; }
    QString appname() const { return appname_; }
    void setAppname(const QString& value) { appname_ = value; }
    QString auth() const { return auth_; }
    void setAuth(const QString& value) { auth_ = value; }
    QString durl() const { return durl_; }
    void setDurl(const QString& value) { durl_ = value; }
    QString recordcode() const { return recordcode_; }
    void setRecordcode(const QString& value) { recordcode_ = value; }
    QString schoolcode() const { return schoolcode_; }
    void setSchoolcode(const QString& value) { schoolcode_ = value; }
    QString schoolname() const { return schoolname_; }
    void setSchoolname(const QString& value) { schoolname_ = value; }
    QString syscode() const { return syscode_; }
    void setSyscode(const QString& value) { syscode_ = value; }
    QString usercode() const { return usercode_; }
    void setUsercode(const QString& value) { usercode_ = value; }
    QString weburl() const { return weburl_; }
    void setWeburl(const QString& value) { weburl_ = value; }

    QString className() const override { return QStringLiteral("QMUserAppsModel"); }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    static const FieldTable& ownFields();

    QString appcode_;
    QString appname_;
    QString auth_;
    QString durl_;
    QString recordcode_;
    QString schoolcode_;
    QString schoolname_;
    QString syscode_;
    QString usercode_;
    QString weburl_;
};
