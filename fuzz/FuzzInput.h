#pragma once
// Helpers shared by the fuzz targets: the fuzzer's bytes as the application would receive them.
#include "platform/data/Json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

// The bytes as a body or file read from outside (copied: Qt may keep a view of them).
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The answer object as the request road hands it on: the parsed body's object, or an empty
// object for a body that is an array or no JSON at all.
inline QJsonObject answer(const uint8_t* data, size_t size)
{
    const auto value = ui::Json::parse(bytes(data, size));
    return value ? value->toObject() : QJsonObject();
}

// Calls `visit` on every value inside `value`, itself included, depth first.
inline void forEachValue(const QJsonValue& value, const std::function<void(const QJsonValue&)>& visit)
{
    visit(value);
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            forEachValue(element, visit);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            forEachValue(it.value(), visit);
    }
}

// Stops the run as a finding: a property every input must keep did not hold.
[[noreturn]] inline void broken(const char* what)
{
    fprintf(stderr, "property broken: %s\n", what);
    __builtin_trap();
}

}  // namespace fuzz
