// The envelope of every service answer: the body as JSON, then whether it is accepted, its
// message, its records and its first record, as the request road and the sign-in read them.
#include "FuzzInput.h"
#include "core/ServiceRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject answer = fuzz::answer(data, size);
    const bool accepted = ServiceRequest::isAccepted(answer);
    const QString message = ServiceRequest::message(answer);
    const QJsonArray records = ServiceRequest::records(answer);
    const QJsonObject first = ServiceRequest::firstRecord(answer);

    if (accepted && answer.value(QStringLiteral("code")).toString() != QStringLiteral("1"))
        fuzz::broken("accepted without the code \"1\"");
    if (!message.isEmpty() && !answer.value(QStringLiteral("msg")).isString())
        fuzz::broken("a message from a msg that is not a text");
    if (!first.isEmpty() && (records.isEmpty() || records.at(0).toObject() != first))
        fuzz::broken("a first record that is not the first element of datas");
    return 0;
}
