#pragma once
// Whether this build runs under AddressSanitizer: such a build is slower and keeps shadow
// memory beside every allocation, so the generous bounds of the robustness tests are wider.
namespace ui::test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace ui::test
