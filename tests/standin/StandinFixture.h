#pragma once
// The stand-in's own tests: the stand-in on loopback with the whole demo world, asked the way
// the application asks it.
#include "standin/DemoWorld.h"
#include "standin/ServiceStandin.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace standin_test {

inline const QString kAuthid = QStringLiteral("standin-test:credential");

// Posts the request `code` with `params` to the stand-in as the application sends it (the
// envelope with the credential in the form field "content", on the direct road) and gives
// the answer's object; an empty object when no JSON object came back.
QJsonObject post(const standin::ServiceStandin& server, const QString& code, const QJsonObject& params,
                 const QString& authid = kAuthid);

// The texts of one key of every record.
QStringList valuesOf(const QJsonArray& records, const char* key);

// Every page of a paged answer (pages from 1 in "page") put together.
QJsonArray allPages(const std::function<QJsonArray(const QString& page)>& page);

// A stand-in playing the demo world, its clock set to a Wednesday afternoon.
class WorldTest : public ::testing::Test {
protected:
    static inline const QDate kToday{2026, 3, 11};
    static inline const QDateTime kNow{kToday, QTime(13, 9)};

    void SetUp() override
    {
        server = std::make_unique<standin::ServiceStandin>(kAuthid);
        ASSERT_NE(server->start(0), 0) << "stand-in did not start";
        server->setNow(kNow);
        standin::DemoWorld::install(*server);
    }

    QJsonObject ask(const QString& code, const QJsonObject& params) const { return post(*server, code, params); }
    const QJsonArray datas(const QString& code, const QJsonObject& params) const
    {
        return ask(code, params).value(QStringLiteral("datas")).toArray();
    }

    std::unique_ptr<standin::ServiceStandin> server;
};

}  // namespace standin_test
