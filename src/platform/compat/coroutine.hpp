#pragma once
// <coroutine> where the standard library has it; the browser toolchain's libc++ (13) only has the
// older std::experimental header, with the same types under another namespace. The compiler finds
// either set; the game names them as std:: in both builds.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
