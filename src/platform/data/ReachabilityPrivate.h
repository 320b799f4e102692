#pragma once
#include "platform/data/Reachability.h"

#include <optional>

namespace ui {

// What tests do to the reachability answers, kept off Reachability's public face.
class ReachabilityPrivate {
public:
    // Forces both answers to `reachable`; std::nullopt goes back to the system's.
    static void setForced(std::optional<bool> reachable);
    static std::optional<bool> forced();
};

}  // namespace ui
