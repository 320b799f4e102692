#pragma once
#include <memory>

namespace ui {

// The one process-wide instance of a replaceable service (a kit), for the service's class to
// inherit: made as `Local` on first use, replaced by another implementation (a test double,
// say) or reset to a fresh `Local`.
template <class Service, class Local> class SharedInstance {
public:
    // The instance in use: the local one unless another was installed.
    static Service& shared()
    {
        if (!slot())
            resetShared();
        return *slot();
    }
    static void setShared(std::unique_ptr<Service> service) { slot() = std::move(service); }
    // Back to a fresh local instance.
    static void resetShared() { slot() = std::make_unique<Local>(); }

private:
    static std::unique_ptr<Service>& slot()
    {
        static std::unique_ptr<Service> instance;
        return instance;
    }
};

}  // namespace ui
