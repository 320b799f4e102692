// Where the package's resources live in this build: the generated ones (question banks, drawn
// pictures) before the reviewable sources under resources/. Every program that links the
// application (the application itself, the tests, the benchmarks) gets these roots before
// main runs; the environment variable APP_RESOURCES still comes first.
#include "AppConfig.h"
#include "platform/data/Bundle.h"

namespace {

const bool kRootsInstalled = [] {
    ui::Bundle& bundle = ui::Bundle::main();
    bundle.setSearchRoots(bundle.searchRoots()
                          << QStringLiteral(APP_GENERATED_RESOURCES_DIR) << QStringLiteral(APP_RESOURCES_DIR));
    return true;
}();

}  // namespace
