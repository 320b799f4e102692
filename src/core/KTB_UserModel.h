#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// One school application of the signed-in user, as the sign-in answer gives it. Absent
// texts are null QStrings. The application code tells the role: "app01_nm" a learner,
// "app02_nm" a coach (role() and setRole() are the only places that know the codes). Every
// text is taken as it comes (Read::textAsItComes).
class KTB_UserModel : public Value {
public:
    // A record filled from one element of the answer's "userapps"; a key that is missing or
    // null leaves its text absent.
    static std::shared_ptr<KTB_UserModel> withAnswer(const QJsonObject& app);

    enum class Role { Other, Learner, Coach };
    // The role the application code tells; any other code (or none) is Other.
    Role role() const;
    // Writes the application code of a learner or a coach; Other leaves the code absent.
    void setRole(Role role);

    QString str_appcode() const { return str_appcode_; }
    void setStr_appcode(const QString& value) { str_appcode_ = value; }
    QString str_appname() const { return str_appname_; }
    void setStr_appname(const QString& value) { str_appname_ = value; }
    QString str_auth() const { return str_auth_; }
    void setStr_auth(const QString& value) { str_auth_ = value; }
    QString str_durl() const { return str_durl_; }
    void setStr_durl(const QString& value) { str_durl_ = value; }
    QString str_recordcode() const { return str_recordcode_; }
    void setStr_recordcode(const QString& value) { str_recordcode_ = value; }
    QString str_schoolcode() const { return str_schoolcode_; }
    void setStr_schoolcode(const QString& value) { str_schoolcode_ = value; }
    QString str_schoolname() const { return str_schoolname_; }
    void setStr_schoolname(const QString& value) { str_schoolname_ = value; }
    QString str_syscode() const { return str_syscode_; }
    void setStr_syscode(const QString& value) { str_syscode_ = value; }
    QString str_usercode() const { return str_usercode_; }
    void setStr_usercode(const QString& value) { str_usercode_ = value; }
    QString str_weburl() const { return str_weburl_; }
    void setStr_weburl(const QString& value) { str_weburl_ = value; }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QString str_appcode_;
    QString str_appname_;
    QString str_auth_;
    QString str_durl_;
    QString str_recordcode_;
    QString str_schoolcode_;
    QString str_schoolname_;
    QString str_syscode_;
    QString str_usercode_;
    QString str_weburl_;
};
