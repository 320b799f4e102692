#pragma once
#include <QJsonObject>
#include <QJsonValue>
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
};
