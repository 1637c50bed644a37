// The one place that brings in the coroutine machinery.
// Standard C++20 where the library has it; the older experimental header where it does not
// (the browser build's library only ships <experimental/coroutine>).
#pragma once

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine) && !defined(WORDSEARCH_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
