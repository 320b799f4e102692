#pragma once
#include "platform/navigation/ViewController.h"
#include "platform/views/View.h"

// A past booking laid out as a plain view (view file "KTHistoryContain"), with the outlets of
// the past-booking row. No screen shows it.
class KTHistoryContain : public ui::View, public ui::OutletOwner {
    Q_OBJECT
public:
    explicit KTHistoryContain(QWidget* parent = nullptr);
    // A new view from the view file; nullptr when the file cannot be read.
    static KTHistoryContain* load();
};
