// Programmer errors. ENGINE_ASSERT(condition, message) stops the program with the message
// when the condition is false: on in debug builds and in the validate build (the asan
// preset), compiled out of release builds, where the condition is not evaluated. The
// message may be any expression yielding text; it is built only when the check fails.
// Content and save-file errors are not programmer errors: they get a log line instead.
#pragma once

#include <string>

namespace engine {

/// True in the validate build: the frame loop checks the stores' invariants after each
/// frame (ObjectStore::Validate, and each subsystem's).
#ifdef ENGINE_VALIDATE
inline constexpr bool kValidateInvariants = true;
#else
inline constexpr bool kValidateInvariants = false;
#endif

namespace detail {
/// Writes "Engine assertion failed: MESSAGE (CONDITION at FILE:LINE)" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* condition, const std::string& message, const char* file, int line);
} // namespace detail

} // namespace engine

#if defined(ENGINE_VALIDATE) || !defined(NDEBUG)
#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) ::engine::detail::AssertFailed(#condition, (message), __FILE__, __LINE__);         \
    } while (0)
#else
#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        (void)sizeof(!(condition));                                                                          \
    } while (0)
#endif
