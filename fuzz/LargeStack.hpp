#pragma once
// Running a function on a thread of its own with a stack of a chosen size, and waiting for it.
#include <cstddef>
#include <functional>

#include <pthread.h>

namespace mffuzz {

// False when the thread could not be started (the body has not run).
inline bool run_on_stack(std::size_t bytes, std::function<void()> const& body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_t thread;
    auto run = [](void* f) -> void* {
        (*static_cast<std::function<void()> const*>(f))();
        return nullptr;
    };
    bool const started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
                         pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)) == 0;
    if (started) pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return started;
}

}  // namespace mffuzz
