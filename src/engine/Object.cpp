#include "engine/Object.h"

namespace engine {
namespace {

// Slot table of live objects. Freed slots are reused; ids never are.
struct Registry {
    std::vector<uint64_t>& ids = detail::liveObjectIds;
    std::vector<uint32_t> freeSlots;
    uint64_t lastId = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    if (r.ids.empty()) r.ids.push_back(0);  // slot 0 stays unused
    id_ = ++r.lastId;
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
        r.ids[slot_] = id_;
    } else {
        slot_ = static_cast<uint32_t>(r.ids.size());
        r.ids.push_back(id_);
    }
}

Object::~Object() {
    Registry& r = TheRegistry();
    r.ids[slot_] = 0;
    r.freeSlots.push_back(slot_);
}

}  // namespace engine
