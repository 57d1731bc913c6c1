// A move-only `void()` callable that keeps a capture of up to kRoom bytes inside itself, where
// std::function keeps only two pointers' worth: a delayed call's usual capture (an object handle
// and a flag or two, or a std::function handed on) is stored without a heap allocation. A larger
// capture, or one whose move may throw, goes to the heap as std::function's would.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class InlineAction {
public:
    static constexpr std::size_t kRoom = 48;

    InlineAction() = default;
    InlineAction(std::nullptr_t) {}  // NOLINT: an empty action, as std::function's nullptr
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineAction> &&
             std::is_invocable_r_v<void, std::decay_t<F>&>)
    InlineAction(F&& f) {  // NOLINT: converts from any callable, as std::function does
        using Fn = std::decay_t<F>;  // a function itself is kept as its pointer
        // (A function itself, not a pointer to one, is never null.)
        if constexpr (std::is_same_v<Fn, std::function<void()>> ||
                      std::is_pointer_v<std::remove_cvref_t<F>>) {
            if (!f) return;  // an empty std::function or a null pointer stays empty
        }
        if constexpr (Fits<Fn>()) {
            ::new (static_cast<void*>(room_)) Fn(std::forward<F>(f));
            ops_ = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(room_)) Fn*(new Fn(std::forward<F>(f)));
            ops_ = &kHeapOps<Fn>;
        }
    }
    InlineAction(InlineAction&& other) noexcept { MoveFrom(other); }
    InlineAction& operator=(InlineAction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineAction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineAction(const InlineAction&) = delete;
    InlineAction& operator=(const InlineAction&) = delete;
    ~InlineAction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calls the action; an empty one does nothing.
    void operator()() {
        if (ops_ != nullptr) ops_->call(room_);
    }
    // True when the capture lives inside the action (no heap block was made for it).
    bool IsInline() const { return ops_ != nullptr && ops_->isInline; }

    // Whether a callable of type F is kept inside the action.
    template <class F>
    static constexpr bool Fits() {
        return sizeof(F) <= kRoom && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    struct Ops {
        void (*call)(void* room);
        // Moves the callable from `from` into the empty `to` and ends the one left in `from`.
        void (*relocate)(void* to, void* from) noexcept;
        void (*destroy)(void* room) noexcept;
        bool isInline;
    };

    template <class Fn>
    static constexpr Ops kInlineOps{
        [](void* room) { (*static_cast<Fn*>(room))(); },
        [](void* to, void* from) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* room) noexcept { static_cast<Fn*>(room)->~Fn(); }, true};
    template <class Fn>
    static constexpr Ops kHeapOps{
        [](void* room) { (**static_cast<Fn**>(room))(); },
        [](void* to, void* from) noexcept { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* room) noexcept { delete *static_cast<Fn**>(room); }, false};

    void MoveFrom(InlineAction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->relocate(room_, other.room_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_ != nullptr) std::exchange(ops_, nullptr)->destroy(room_);
    }

    alignas(std::max_align_t) unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
