// Messages the native layer posts to a scene object by its name: a method name and one text.
// Any thread may post; the messages are delivered on the main thread at the start of a frame
// (World::onFrameStart), in the order they were posted. A delayed message waits until its time
// has come on the frame's real-time clock.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace native {

// Implemented by components that take native messages.
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    // False when the receiver has no method of that name.
    virtual bool ReceiveNativeMessage(std::string_view method, std::string_view text) = 0;
};

class NativeMessages {
public:
    NativeMessages() = delete;

    static void Post(std::string objectName, std::string method, std::string text);
    // Delivered in the first frame at least `delaySeconds` of real time later. Main thread only
    // (the delay is measured on the current world's clock).
    static void PostAfter(double delaySeconds, std::string objectName, std::string method,
                          std::string text);

    // Delivers every due message to the receivers on the active object of that name. A message
    // for a missing object or one no receiver takes is logged (without its text) and dropped.
    // Messages posted while delivering wait for the next frame.
    static void Deliver();
    // Makes `world` deliver at the start of each of its frames (once, however often called).
    static void AttachTo(engine::World& world);

    static size_t PendingCount();
    static void Clear();
};

}  // namespace native
