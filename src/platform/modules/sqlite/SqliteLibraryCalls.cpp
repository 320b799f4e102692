// The SQLite library: the one place that links it.
#include "platform/data/SqliteCalls.h"

namespace ui {

namespace {

const SqliteCalls kCalls{&sqlite3_open_v2,      &sqlite3_close_v2,     &sqlite3_prepare_v2,  &sqlite3_step,
                         &sqlite3_reset,        &sqlite3_finalize,     &sqlite3_column_count, &sqlite3_column_type,
                         &sqlite3_column_text,  &sqlite3_column_bytes};

}  // namespace

}  // namespace ui

extern "C" __attribute__((visibility("default"))) const ui::SqliteCalls* ui_sqliteCalls()
{
    return &ui::kCalls;
}
