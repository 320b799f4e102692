#pragma once
#include <sqlite3.h>

namespace ui {

// The SQLite C calls, as a table. The library is linked by a module of its own
// (src/platform/modules/sqlite) that is loaded with the first database opened, so a launch
// that opens none never loads SQLite. The header is the library's own: its types and
// constants are used as they are, only the calls go through the table.
struct SqliteCalls {
    decltype(&sqlite3_open_v2) open_v2;
    decltype(&sqlite3_close_v2) close_v2;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_reset) reset;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_column_count) column_count;
    decltype(&sqlite3_column_type) column_type;
    decltype(&sqlite3_column_text) column_text;
    decltype(&sqlite3_column_bytes) column_bytes;

    // The calls, the module loaded on the first call; nullptr when it cannot be loaded (said
    // once on the error output). Safe from any thread.
    static const SqliteCalls* library();
};

// The module's entry point (a `const SqliteCalls* (*)()`).
inline constexpr char kSqliteModuleFile[] = "libplatform_sqlite.so";
inline constexpr char kSqliteCallsSymbol[] = "ui_sqliteCalls";

}  // namespace ui
