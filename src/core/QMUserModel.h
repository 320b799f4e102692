#pragma once
#include "core/Value.h"

#include <QJsonValue>
#include <QString>
#include <memory>

// The user record kept on disk ("user.data" in the documents folder, through QMBaseTool):
// the user's own fields from the sign-in, the signed-in flag, the last banner answer and the
// push-service identifiers. Absent texts are null QStrings.
//
// The password field is kept in memory only: it is never written to the archive.
class QMUserModel : public Value {
public:
    // A new record filled from `dict` by setValues.
    static std::shared_ptr<QMUserModel> userWithDict(const QJsonObject& dict);

    QString email() const { return email_; }
    void setEmail(const QString& value) { email_ = value; }
    QString icard() const { return icard_; }
    void setIcard(const QString& value) { icard_ = value; }
    // The service's several-schools value as it came (a text, number or flag); undefined when absent.
    QJsonValue moreschool() const { return moreschool_; }
    void setMoreschool(const QJsonValue& value) { moreschool_ = value; }
    QString name() const { return name_; }
    void setName(const QString& value) { name_ = value; }
    QString phone() const { return phone_; }
    void setPhone(const QString& value) { phone_ = value; }
    QString pwd() const { return pwd_; }
    void setPwd(const QString& value) { pwd_ = value; }
    QString sex() const { return sex_; }
    void setSex(const QString& value) { sex_ = value; }
    QString uid() const { return uid_; }
    void setUid(const QString& value) { uid_ = value; }
    QString username() const { return username_; }
    void setUsername(const QString& value) { username_ = value; }
    bool hasLogin() const { return hasLogin_; }
    void setHasLogin(bool value) { hasLogin_ = value; }
    // The whole last banner answer; undefined when there is none.
    QJsonValue imagesJson() const { return imagesJson_; }
    void setImagesJson(const QJsonValue& value) { imagesJson_ = value; }
    QString appid() const { return appid_; }
    void setAppid(const QString& value) { appid_ = value; }
    QString channel_id() const { return channel_id_; }
    void setChannel_id(const QString& value) { channel_id_ = value; }
    QString user_id() const { return user_id_; }
    void setUser_id(const QString& value) { user_id_ = value; }

    QString className() const override { return QStringLiteral("QMUserModel"); }

protected:
    std::vector<const FieldTable*> fieldTables() const override;

private:
    static const FieldTable& ownFields();

    QString email_;
    QString icard_;
    QJsonValue moreschool_{QJsonValue::Undefined};
    QString name_;
    QString phone_;
    QString pwd_;
    QString sex_;
    QString uid_;
    QString username_;
    bool hasLogin_ = false;
    QJsonValue imagesJson_{QJsonValue::Undefined};
    QString appid_;
    QString channel_id_;
    QString user_id_;
};
