#pragma once
#include <QString>
#include <QtGlobal>

namespace ui {

// The parts of the platform that pull in large system libraries (the media framework, the
// credential store) are built as modules of their own (src/platform/modules/) and loaded the
// first time they are used, so a launch that does not use them never loads those libraries.
// A module is looked for next to the program, then in the folder the build put it in.
class Module {
public:
    // The entry point `symbol` of the module `fileName` (e.g. "libplatform_video.so"), loaded on
    // the first call and kept for the life of the process; nullptr when the module cannot be
    // loaded or lacks the symbol (said once on the error output). Safe from any thread.
    static QFunctionPointer entry(const QString& fileName, const char* symbol);

    // The table of calls that the module's entry point `symbol` (a `const Calls* (*)()`) hands
    // out; nullptr when the module cannot be loaded. The entry point is looked up once, so
    // callers need keep no copy of the table.
    template <class Calls>
    static const Calls* calls(const QString& fileName, const char* symbol)
    {
        const auto function = reinterpret_cast<const Calls* (*)()>(entry(fileName, symbol));
        return function ? function() : nullptr;
    }
};

}  // namespace ui
