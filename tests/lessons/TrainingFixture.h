#pragma once
// The learner's training hours and records against the in-process stand-in: answers that
// are refused, fail or hold odd values, and what the screen shows for them.
#include "LessonsFixture.h"

#include <vector>

namespace lessons_test {

// An answer and what it shows: the alert "温馨提示" with this message (none when null) or
// the overlay's error message (none when empty).
struct BadAnswer {
    const char* name;
    standin::Reply reply;
    QString alert;
    QString error;
};

class TrainingTest : public LessonsTest {
protected:
    static standin::Reply body(const QByteArray& json)
    {
        standin::Reply reply;
        reply.body = json;
        return reply;
    }
    // Refused, failed and malformed answers every list of this area shows alike.
    static std::vector<BadAnswer> badAnswers()
    {
        return {
            {"refusal", standin::Reply::answer("0", "暂无培训记录"), "暂无培训记录", {}},
            {"failure", closed(), {}, "获取信息失败，请检查网络"},
            {"not JSON", body("<html>"), {}, "获取信息失败，请检查网络"},
            {"no \"code\"", body(R"({"msg":"x","datas":[]})"), "x", {}},
            {"\"code\" a number", body(R"({"code":1,"msg":3,"datas":[{"status":"0"}]})"), "", {}},
            {"\"datas\" not a list", body(R"({"code":"1","msg":"","datas":{"status":"0"}})"), {}, {}},
            {"\"datas\" null", body(R"({"code":"1","msg":"","datas":null})"), {}, {}},
            {"\"datas\" absent", body(R"({"code":"1"})"), {}, {}},
        };
    }
    // Checks what the answer showed since the overlay's history was cleared, presses the
    // alert away and checks that the screen stays.
    void expectShown(const BadAnswer& c, ui::ViewController* screen)
    {
        EXPECT_EQ(ui::test::lastOverlayError(), c.error);
        ui::AlertView* alert = ui::test::topAlert();
        EXPECT_EQ(alert != nullptr, !c.alert.isNull());
        if (alert) {
            EXPECT_EQ(alert->title(), "温馨提示");
            EXPECT_EQ(alert->message(), c.alert);
            EXPECT_EQ(alert->tag(), 19951023);
            ui::test::pressAlertButton("确定");
        }
        ui::test::advance(400);
        EXPECT_EQ(nav->topViewController(), screen);
    }
};

}  // namespace lessons_test
