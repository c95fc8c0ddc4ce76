#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;

// Awaitables inside a routine.
struct NextFrame {};
struct Wait {
    double seconds = 0.0;  // game time
};

// A routine that waits: a C++20 coroutine started by Component::StartRoutine.
// It runs at once up to its first wait and resumes in the frame's routine
// phase. It belongs to the component that started it: StopRoutines, the
// node's deactivation and the component's destruction end it.
class Routine {
  public:
    struct promise_type {
        Component* owner = nullptr;
        uint64_t id = 0;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        auto await_transform(NextFrame) { return Suspend{this, -1.0}; }
        auto await_transform(Wait wait) { return Suspend{this, wait.seconds < 0.0 ? 0.0 : wait.seconds}; }

        struct Suspend {
            promise_type* promise;
            double seconds;  // < 0: next frame
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) const;
            void await_resume() const noexcept {}
        };
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine to its owner.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Names a started routine so it can be stopped alone.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
