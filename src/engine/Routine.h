// Step routines: C++20 coroutines resumed once per frame by the world.
//
//   engine::Routine Fade(float seconds) {
//       for (float t = 0; t < seconds; t += engine::Time::deltaTime()) {
//           SetAlpha(t / seconds);
//           co_await engine::NextFrame();
//       }
//   }
//   StartRoutine(Fade(0.5f));   // from a component: ends with the component
//
// A routine runs its first step at once when started, then resumes each frame once what it waits
// for is ready. Every wait lasts at least until the next frame, except awaiting something that is
// already finished. Awaiting another Routine runs it nested: the outer one continues when the
// inner one ends. A routine that is not started can be stepped by hand with MoveNext.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct TimeState;

// What a suspended routine waits for. Lives in the routine's frame while it is suspended.
class RoutineWait {
public:
    virtual ~RoutineWait() = default;
    virtual bool Ready(const TimeState& now) const = 0;

protected:
    int64_t suspendedAtFrame_ = 0;
    friend class RoutineAwaitBase;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        const RoutineWait* wait = nullptr;  // set while suspended on a wait
        Handle child;                       // set while suspended on a nested routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Routine frames come from per-size free lists, so starting routines in steady play
        // does not reach the heap once the lists are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        // Pending operations and routine handles are awaited directly; everything else is an
        // awaitable of its own.
        template <class A>
        decltype(auto) await_transform(A&& awaitable);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Advances by one step if what it waits for is ready; false once it has finished.
    bool MoveNext();
    bool Done() const { return !h_ || h_.done(); }
    bool Valid() const { return static_cast<bool>(h_); }

    // co_await on a Routine runs it nested in the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept;
    void await_resume() const noexcept {}

    // Used by the scheduler: advances the chain of nested routines by one step.
    static bool Step(Handle h, const TimeState& now);
    Handle Release() { return std::exchange(h_, {}); }

    // Room in the frame pool for `count` routines like the one `make` returns, all alive at
    // once: a burst of that many later takes nothing from the heap. `make` runs once and its
    // routine is dropped unstarted; frames already in use count towards the room.
    template <class Make>
    static void KeepRoomFor(std::size_t count, Make&& make) {
        KeepRoomLike(make(), count);
    }
    // The same by frame size; the size of the last frame made on this thread.
    static void KeepFrames(std::size_t frameBytes, std::size_t count);
    static std::size_t LastFrameBytes();
    // Frames of that size's class: free in the pool, and in use.
    static std::size_t FreeFrames(std::size_t frameBytes);
    static std::size_t LiveFrames(std::size_t frameBytes);

private:
    // Out of line, so the sample's frame really is made (not folded into the caller's).
    static void KeepRoomLike(Routine sample, std::size_t count);

public:

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

template <class P>
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<P> outer) noexcept {
    outer.promise().child = h_;
    return h_;  // run the nested routine's first step right away
}

// Base of the awaitables: records the frame it suspended in.
class RoutineAwaitBase : public RoutineWait {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

protected:
    bool PastSuspendFrame(const TimeState& now) const;
};

// Resumes in the next frame.
class NextFrame final : public RoutineAwaitBase {
public:
    bool Ready(const TimeState& now) const override { return PastSuspendFrame(now); }
};

// Waits the given seconds of game time; stands still while the time scale is 0.
class WaitForSeconds final : public RoutineAwaitBase {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle h) noexcept;
    bool Ready(const TimeState& now) const override;

private:
    double seconds_;
    double until_ = 0;
};

// Waits the given seconds of real time, whatever the time scale.
class WaitForSecondsRealtime final : public RoutineAwaitBase {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle h) noexcept;
    bool Ready(const TimeState& now) const override;

private:
    double seconds_;
    double until_ = 0;
};

// Waits until the condition holds (tested once per frame, from the next frame on).
class WaitUntil final : public RoutineAwaitBase {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    bool Ready(const TimeState& now) const override {
        return PastSuspendFrame(now) && condition_();
    }

private:
    std::function<bool()> condition_;
};

// Waits while the condition holds.
class WaitWhile final : public RoutineAwaitBase {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return !condition_(); }
    bool Ready(const TimeState& now) const override {
        return PastSuspendFrame(now) && !condition_();
    }

private:
    std::function<bool()> condition_;
};

// Anything that reports when it has finished: a scene load, an HTTP request, ...
template <class T>
concept PendingOperation = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

// Waits for a pending operation; holds it alive while waiting.
template <PendingOperation Op>
class WaitForOperation final : public RoutineAwaitBase {
public:
    explicit WaitForOperation(std::shared_ptr<Op> op) : op_(std::move(op)) {}
    bool await_ready() const { return !op_ || op_->IsDone(); }
    bool Ready(const TimeState& now) const override {
        return PastSuspendFrame(now) && (!op_ || op_->IsDone());
    }
    const std::shared_ptr<Op>& await_resume() const noexcept { return op_; }

private:
    std::shared_ptr<Op> op_;
};

// The handle of a scheduled routine: stops it, tells whether it still runs, can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

// Waits until a routine scheduled elsewhere has ended.
class WaitForRoutine final : public RoutineAwaitBase {
public:
    explicit WaitForRoutine(RoutineHandle h) : handle_(h) {}
    bool await_ready() const { return !handle_.IsRunning(); }
    bool Ready(const TimeState& now) const override {
        return PastSuspendFrame(now) && !handle_.IsRunning();
    }

private:
    RoutineHandle handle_;
};

template <class T>
struct IsSharedOperation : std::false_type {};
template <PendingOperation Op>
struct IsSharedOperation<std::shared_ptr<Op>> : std::true_type {};

template <class A>
decltype(auto) Routine::promise_type::await_transform(A&& awaitable) {
    using D = std::remove_cvref_t<A>;
    if constexpr (IsSharedOperation<D>::value)
        return WaitForOperation<typename D::element_type>(std::forward<A>(awaitable));
    else if constexpr (std::is_same_v<D, RoutineHandle>)
        return WaitForRoutine(awaitable);
    else
        return std::forward<A>(awaitable);
}

// Routines that belong to no component: they live as long as the world.
namespace Routines {
RoutineHandle StartGlobal(Routine routine);
void Stop(RoutineHandle handle);
}  // namespace Routines

}  // namespace engine
