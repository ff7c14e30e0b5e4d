#pragma once
// The coroutine library under one name, `engine::coro`: the standard's <coroutine>, or
// where the library predates it (libc++ before 14, the browser build's) the Coroutines TS
// header, which the compiler's C++20 coroutines also use there.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif
