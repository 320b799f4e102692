#pragma once
// Whether this program is the sanitizer build (scripts/test --sanitize): it runs slower and
// keeps shadow memory beside every allocation, so tests that time or weigh a launched program
// allow for it.
namespace ui::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace ui::test
