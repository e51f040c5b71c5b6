#pragma once

// The standard coroutine types. The browser build's C++ library (LLVM 14's)
// still keeps them under std::experimental, where its compiler also looks
// for them; they are named here the way the standard names them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
