#pragma once
#include <QString>
#include <initializer_list>
#include <vector>

namespace ui {
class TextField;
class TextView;
}  // namespace ui

// One input check of a form: whether it failed, the text that says so, and the field the user
// is sent to (none: the keyboard stays where it is).
//
// A form runs its checks in order before anything is sent:
//
//     if (!FormCheck::allPass({
//             {account->text().isEmpty(), "请输入您的账号", account},
//             {password->text().size() < 6, "请输入您的密码，密码不能小于六位", password},
//         }))
//         return;
//
// The first check that failed shows its text as the progress overlay's error message, makes
// its field active and ends the run; the rest are not looked at. The conditions are worked
// out before the run, so they must not change anything.
class FormCheck {
public:
    FormCheck(bool failed, const QString& text) : failed_(failed), text_(text) {}
    FormCheck(bool failed, const QString& text, ui::TextField* field) : failed_(failed), text_(text), field_(field) {}
    FormCheck(bool failed, const QString& text, ui::TextView* box) : failed_(failed), text_(text), box_(box) {}

    // True when every check passed; otherwise the first failure is shown (see above).
    static bool allPass(std::initializer_list<FormCheck> checks);
    // The same for checks gathered at run time (a form whose checks depend on its rows).
    static bool allPass(const std::vector<FormCheck>& checks);

private:
    void fail() const;

    bool failed_;
    QString text_;
    ui::TextField* field_ = nullptr;
    ui::TextView* box_ = nullptr;
};
