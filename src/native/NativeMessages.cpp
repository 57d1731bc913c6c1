/*
 * Keeps a mutex-guarded queue of texts addressed to scene objects by name and empties its due part
 * once per frame. Posting only appends; Deliver() takes out what is due, sorts it and hands each
 * message to the first component that accepts it. The queue is static and outlives a world, so
 * messages left from an earlier one stay until Clear().
 */
#include "native/NativeMessages.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace native {

namespace {

struct Message {
    double due;  // real seconds since the world started; -infinity: at the next frame
    // Breaks ties between equal due times. It is assigned under the queue's lock, so it follows
    // the order in which posts got in.
    uint64_t order;
    std::string object;
    std::string method;
    std::string text;
};

struct Queue {
    std::mutex mutex;
    std::vector<Message> messages;
    uint64_t lastOrder = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void Enqueue(double due, std::string objectName, std::string method, std::string text) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back(
        {due, ++q.lastOrder, std::move(objectName), std::move(method), std::move(text)});
}

void DeliverOne(const Message& m) {
    engine::GameObject* target = engine::GameObject::Find(m.object);
    if (target == nullptr) {
        engine::Debug::LogWarning("native message " + m.method + " dropped: no object named " +
                                  m.object);
        return;
    }
    for (const auto& c : target->components()) {
        // A component being destroyed is passed over, and the search ends at the first receiver
        // that returns true, so a message is handled at most once.
        if (c->IsDestroying()) continue;
        if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(c.get());
            receiver != nullptr && receiver->ReceiveNativeMessage(m.method, m.text))
            return;
    }
    engine::Debug::LogWarning("native message " + m.method + " dropped: " + m.object +
                              " has no such method");
}

}  // namespace

void NativeMessages::Post(std::string objectName, std::string method, std::string text) {
    // Minus infinity is due at any clock reading, so posting needs no world and never reads its
    // clock from another thread.
    Enqueue(-std::numeric_limits<double>::infinity(), std::move(objectName), std::move(method),
            std::move(text));
}

void NativeMessages::PostAfter(double delaySeconds, std::string objectName, std::string method,
                               std::string text) {
    engine::World* w = engine::World::CurrentOrNull();
    double now = w != nullptr ? w->time().realtimeSinceStartup : 0;
    // A negative delay counts as zero. With no world the clock is taken as 0, so the delay then
    // runs from the start of the next world's clock.
    Enqueue(now + std::max(0.0, delaySeconds), std::move(objectName), std::move(method),
            std::move(text));
}

void NativeMessages::Deliver() {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return;
    double now = w->time().realtimeSinceStartup;
    std::vector<Message> due;
    {
        // The lock covers only the removal. Receivers run after it is released, so they can post
        // again without locking the same mutex twice.
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Messages still waiting move to the front and split marks the first due one. With now at
        // 10, due times 12, 9 and 10 leave 12 queued and take 9 and 10.
        auto split = std::stable_partition(q.messages.begin(), q.messages.end(),
                                           [now](const Message& m) { return m.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(q.messages.end()));
        q.messages.erase(split, q.messages.end());
    }
    std::sort(due.begin(), due.end(), [](const Message& a, const Message& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Message& m : due)
        DeliverOne(m);
}

void NativeMessages::AttachTo(engine::World& world) {
    // Only the address matters: it is the same on each call and identifies this handler in the
    // world's frame event.
    static const int key = 0;
    world.onFrameStart.AddKeyed(&key, [] { NativeMessages::Deliver(); });
}

size_t NativeMessages::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

void NativeMessages::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.messages.clear();
}

}  // namespace native
