#include "core/FormCheck.h"

#include "platform/text/TextField.h"
#include "platform/text/TextView.h"
#include "platform/views/ProgressHUD.h"

bool FormCheck::allPass(std::initializer_list<FormCheck> checks)
{
    return allPass(std::vector<FormCheck>(checks));
}

bool FormCheck::allPass(const std::vector<FormCheck>& checks)
{
    for (const FormCheck& check : checks) {
        if (check.failed_) {
            check.fail();
            return false;
        }
    }
    return true;
}

void FormCheck::fail() const
{
    ui::ProgressHUD::showErrorWithStatus(text_);
    if (field_)
        field_->becomeFirstResponder();
    if (box_)
        box_->becomeFirstResponder();
}
