#pragma once
#include "core/Value.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

class KTB_UserModel;

// The signed-in user as the sign-in answer gives it. Absent texts are null QStrings.
class KTUserInfo : public Value {
public:
    KTUserInfo();
    ~KTUserInfo() override;

    // A record filled from the answer's user record: texts as they come (a key that is
    // missing or null leaves its text absent), "moreschool" read as a flag, and one school
    // application per element of "userapps", in order.
    static std::unique_ptr<KTUserInfo> withAnswer(const QJsonObject& record);

    QString str_email() const { return str_email_; }
    void setStr_email(const QString& value) { str_email_ = value; }
    QString str_icard() const { return str_icard_; }
    void setStr_icard(const QString& value) { str_icard_ = value; }
    bool bol_moreschool() const { return bol_moreschool_; }
    void setBol_moreschool(bool value) { bol_moreschool_ = value; }
    QString str_name() const { return str_name_; }
    void setStr_name(const QString& value) { str_name_ = value; }
    QString str_phone() const { return str_phone_; }
    void setStr_phone(const QString& value) { str_phone_ = value; }
    QString str_pwd() const { return str_pwd_; }
    void setStr_pwd(const QString& value) { str_pwd_ = value; }
    QString str_sex() const { return str_sex_; }
    void setStr_sex(const QString& value) { str_sex_ = value; }
    QString str_uid() const { return str_uid_; }
    void setStr_uid(const QString& value) { str_uid_ = value; }
    QString str_username() const { return str_username_; }
    void setStr_username(const QString& value) { str_username_ = value; }
    // The school applications; only the first one is read (role, school code, school name).
    QList<std::shared_ptr<KTB_UserModel>> arr_userapps() const { return arr_userapps_; }
    void setArr_userapps(const QList<std::shared_ptr<KTB_UserModel>>& value) { arr_userapps_ = value; }
    // The first school application, or null when there is none.
    KTB_UserModel* firstUserApp() const;

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    QString str_email_;
    QString str_icard_;
    bool bol_moreschool_ = false;
    QString str_name_;
    QString str_phone_;
    QString str_pwd_;
    QString str_sex_;
    QString str_uid_;
    QString str_username_;
    QList<std::shared_ptr<KTB_UserModel>> arr_userapps_;
};
