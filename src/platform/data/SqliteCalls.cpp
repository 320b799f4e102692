#include "platform/data/SqliteCalls.h"

#include "platform/system/Module.h"

namespace ui {

const SqliteCalls* SqliteCalls::library()
{
    static const SqliteCalls* const calls =
        Module::calls<SqliteCalls>(QString::fromLatin1(kSqliteModuleFile), kSqliteCallsSymbol);
    return calls;
}

}  // namespace ui
