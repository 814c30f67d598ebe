#pragma once

namespace zanto {

// AddressSanitizer keeps freed blocks in quarantine and has a heap of its own: resident memory
// grows by design there, and mallinfo2's heap reading says nothing.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedHeap = true;
#else
inline constexpr bool kSanitizedHeap = false;
#endif
#else
inline constexpr bool kSanitizedHeap = false;
#endif

} // namespace zanto
