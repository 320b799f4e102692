#include "platform/data/SqliteCalls.h"

#include "platform/system/Module.h"

namespace ui {

const SqliteCalls* SqliteCalls::library()
{
    return Module::calls<SqliteCalls>(QString::fromLatin1(kSqliteModuleFile), kSqliteCallsSymbol);
}

}  // namespace ui
