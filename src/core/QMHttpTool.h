#pragma once
#include <QJsonObject>
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

// The request tool of the shared request catalogue (the tool road). It posts to the base URL
// followed directly by the path, so one slash stands between the segment and the code.
// No progress overlay is shown. Every accepted answer, whatever its "code", goes to the
// success closure; a transport failure shows "网络连接超时，请检查网络连接" as the overlay's
// error and nothing else: the failure closure is never called.
//
// Closures that capture a screen should guard it (QPointer) themselves; the tool keeps no
// reference to the caller.
class QMHttpTool {
public:
    using Success = std::function<void(const QJsonObject& answer)>;
    using Failure = std::function<void(const QJsonObject& error)>;

    // path: appended to the base URL (normally a request code); params: the form fields
    // (normally KTSingletonClass::paragramerForJson's result); data: ignored.
    static void postWithURL(const QString& path, const QJsonObject& params, const QJsonValue& data,
                            Success success, Failure failure);

    // The operations below have no caller in the application yet. Each makes its own client,
    // shows nothing and hands the parsed answer (an object) to the success closure; a
    // transport failure is silent and the failure closure is never called.

    // GET of base URL + path with `params` as the query; answers accepted with the client's
    // default content types (JSON ones).
    static void getWithURL(const QString& path, const QJsonObject& params, Success success, Failure failure);
    // The same for a complete address, used as given.
    static void getWithFullURL(const QString& url, const QJsonObject& params, Success success, Failure failure);
    // Multipart POST to base URL + path: the fields of `param` and one file part holding
    // `data`, part name `my`, file name `two`, type "image/png".
    static void postDataWithUrl(const QString& path, const QByteArray& data, const QJsonObject& param,
                                const QString& my, const QString& two, Success success, Failure failure);
    // Multipart POST to base URL + path: the fields of `param` and one "image/png" file part
    // per item of `datas`, each named "usesupload" and a random whole number 0 to 99, its file
    // name that name and ".png".
    static void postMulDataWithUrl(const QString& path, const QList<QByteArray>& datas, const QJsonObject& param,
                                   Success success, Failure failure);
};
