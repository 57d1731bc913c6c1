#include "engine/Routine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UnhandledException.h"
#include "engine/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends with a report; the frame loop goes on.
    ReportCurrentException("a routine, which ended");
}

// ---- frame pool ----
// Frames are rounded up to 64-byte classes up to 4 KiB; larger ones go straight to the heap.
// Each thread keeps its own lists. Under AddressSanitizer the pool is off, so freed frames stay
// poisoned and a use after free is still caught.
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;
constexpr std::size_t kMaxFreePerClass = 4096;  // beyond this, freed frames go back to the heap

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* heads[kFrameClasses] = {};
    std::size_t counts[kFrameClasses] = {};  // free frames
    std::size_t live[kFrameClasses] = {};    // frames handed out
    std::size_t lastBytes = 0;               // the size of the last frame asked for
    ~FramePool();
};

thread_local bool framePoolClosed = false;  // set once the thread's pool is torn down
thread_local FramePool framePool;

FramePool::~FramePool() {
    for (FreeFrame*& head : heads) {
        while (head != nullptr) {
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
    // Frames freed later (during static destruction) go straight back to the heap.
    framePoolClosed = true;
}

// The size class of a frame, or kFrameClasses when it is not pooled.
std::size_t FrameClass(std::size_t size) {
    if (!kPoolFrames || framePoolClosed || size == 0) return kFrameClasses;
    std::size_t c = (size + kFrameGrain - 1) / kFrameGrain - 1;
    return c < kFrameClasses ? c : kFrameClasses;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (!framePoolClosed) framePool.lastBytes = size;
    if (c == kFrameClasses) return ::operator new(size);
    ++framePool.live[c];
    if (FreeFrame* f = framePool.heads[c]) {
        framePool.heads[c] = f->next;
        --framePool.counts[c];
        return f;
    }
    return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = FrameClass(size);
    if (c == kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    if (framePool.live[c] > 0) --framePool.live[c];
    if (framePool.counts[c] >= kMaxFreePerClass) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = framePool.heads[c];
    framePool.heads[c] = f;
    ++framePool.counts[c];
}

void Routine::KeepRoomLike(Routine sample, std::size_t count) {
    const std::size_t bytes = framePool.lastBytes;
    sample.Reset();
    KeepFrames(bytes, count);
}

void Routine::KeepFrames(std::size_t frameBytes, std::size_t count) {
    const std::size_t c = FrameClass(frameBytes);
    if (c == kFrameClasses) return;  // not pooled: nothing to keep
    count = std::min(count, kMaxFreePerClass);
    while (framePool.counts[c] + framePool.live[c] < count) {
        auto* f = static_cast<FreeFrame*>(::operator new((c + 1) * kFrameGrain));
        f->next = framePool.heads[c];
        framePool.heads[c] = f;
        ++framePool.counts[c];
    }
}

std::size_t Routine::LastFrameBytes() {
    return framePool.lastBytes;
}

std::size_t Routine::FreeFrames(std::size_t frameBytes) {
    const std::size_t c = FrameClass(frameBytes);
    return c == kFrameClasses ? 0 : framePool.counts[c];
}

std::size_t Routine::LiveFrames(std::size_t frameBytes) {
    const std::size_t c = FrameClass(frameBytes);
    return c == kFrameClasses ? 0 : framePool.live[c];
}

bool Routine::Step(Handle h, const TimeState& now) {
    promise_type& p = h.promise();
    if (p.child) {
        if (!p.child.done() && Step(p.child, now)) return true;
        p.child = {};  // the awaiting frame still owns the nested routine and frees it on resume
    } else if (p.wait != nullptr && !p.wait->Ready(now)) {
        return true;
    }
    for (;;) {
        p.wait = nullptr;
        h.resume();
        if (h.done()) return false;
        // A nested routine that ended in its first step lets the outer one go on at once.
        if (p.child && p.child.done()) {
            p.child = {};
            continue;
        }
        return true;
    }
}

bool Routine::MoveNext() {
    if (Done()) return false;
    return Step(h_, Time::State());
}

void RoutineAwaitBase::await_suspend(Routine::Handle h) noexcept {
    suspendedAtFrame_ = Time::frameCount();
    h.promise().wait = this;
}

bool RoutineAwaitBase::PastSuspendFrame(const TimeState& now) const {
    return now.frameCount > suspendedAtFrame_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineAwaitBase::await_suspend(h);
    until_ = Time::time() + seconds_;
}

bool WaitForSeconds::Ready(const TimeState& now) const {
    return PastSuspendFrame(now) && now.time >= until_;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    RoutineAwaitBase::await_suspend(h);
    until_ = Time::realtimeSinceStartup() + seconds_;
}

bool WaitForSecondsRealtime::Ready(const TimeState& now) const {
    return PastSuspendFrame(now) && now.realtimeSinceStartup >= until_;
}

bool RoutineHandle::IsRunning() const {
    World* w = World::CurrentOrNull();
    return w != nullptr && id_ != 0 && w->IsRoutineRunning(id_);
}

namespace Routines {
RoutineHandle StartGlobal(Routine routine) {
    World* w = World::CurrentOrNull();
    if (w == nullptr) {
        Debug::LogError("a routine was started with no world to run it");
        return {};
    }
    return w->StartRoutine(std::move(routine), nullptr);
}
void Stop(RoutineHandle handle) {
    if (World* w = World::CurrentOrNull()) w->StopRoutine(handle);
}
}  // namespace Routines

}  // namespace engine
