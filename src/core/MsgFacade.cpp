#include "core/MsgFacade.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/GlobalInit.h"

namespace {

// One registration. Receivers with an owner object are held weakly, so a destroyed one reads
// as a null entry instead of a dangling pointer.
struct MediatorEntry {
    MsgMediator* mediator = nullptr;  // null once removed during a send
    engine::Ref<MsgMediator> owned;   // set when the receiver's life is an object's
    bool tracked = false;

    MsgMediator* Live() const { return tracked ? owned.Get() : mediator; }
    void Blank() {
        mediator = nullptr;
        owned.Reset();
        tracked = false;
    }
};

// An ordered receiver list that stays walkable while receivers come and go during a send.
class MediatorList {
public:
    explicit MediatorList(size_t capacity) { entries_.reserve(capacity); }

    void Register(MsgMediator* mediator, const engine::Object* owner) {
        if (mediator == nullptr) return;
        if (Find(mediator) != kNone) return;
        if (owner == nullptr) owner = dynamic_cast<const engine::Object*>(mediator);
        MediatorEntry e;
        e.mediator = mediator;
        if (owner != nullptr) {
            e.owned = engine::Ref<MsgMediator>(mediator, owner);
            e.tracked = true;
        }
        entries_.push_back(std::move(e));
    }

    void Remove(MsgMediator* mediator) {
        size_t i = Find(mediator);
        if (i == kNone) return;
        if (sending_ > 0) {
            // The send walking this list relies on stable indices: blank now, compact later.
            entries_[i].Blank();
            needsCompact_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Send(MsgType msgId, const std::any& body, const Action& action1, const Action& action2) {
        ++sending_;
        // Newest first; receivers added by this send's handlers lie beyond `count` and wait
        // for the next send.
        const size_t count = entries_.size();
        for (size_t i = count; i-- > 0;) {
            MsgMediator* m = entries_[i].Live();
            if (m == nullptr) {
                entries_[i].Blank();
                needsCompact_ = true;
                continue;
            }
            // A failing receiver must not keep the message from the others nor reach the
            // sender.
            try {
                m->handleMsg(msgId, body, action1, action2);
            } catch (const std::exception& e) {
                GlobalInit::LogError(std::string("MsgFacade: a receiver failed on ") +
                                     std::string(engine::EnumName(msgId)) + ": " + e.what());
            } catch (...) {
                GlobalInit::LogError(std::string("MsgFacade: a receiver failed on ") +
                                     std::string(engine::EnumName(msgId)));
            }
        }
        if (--sending_ == 0 && needsCompact_) {
            std::erase_if(entries_, [](const MediatorEntry& e) { return e.mediator == nullptr; });
            needsCompact_ = false;
        }
    }

    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(),
                          [](const MediatorEntry& e) { return e.mediator != nullptr; }));
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The first live entry of this receiver.
    size_t Find(const MsgMediator* mediator) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].mediator == mediator && entries_[i].Live() != nullptr) return i;
        return kNone;
    }

    std::vector<MediatorEntry> entries_;
    int sending_ = 0;  // depth of sends walking this list (a handler may send again)
    bool needsCompact_ = false;
};

// The lists live for the whole process and are never torn down, so receivers that unregister
// during static destruction still find them.
MediatorList& Mediators() {
    static auto* list = new MediatorList(32);
    return *list;
}
MediatorList& TrackObjMediators() {
    static auto* list = new MediatorList(256);
    return *list;
}

}  // namespace

void MsgFacade::registorMediator(MsgMediator* mediator, const engine::Object* owner) {
    Mediators().Register(mediator, owner);
}

void MsgFacade::removeMediator(MsgMediator* mediator) {
    Mediators().Remove(mediator);
}

void MsgFacade::sendMsg(MsgType msgId, const std::any& body, const Action& action1,
                        const Action& action2) {
    Mediators().Send(msgId, body, action1, action2);
}

void MsgFacade::registorTrackObjMediator(MsgMediator* mediator, const engine::Object* owner) {
    TrackObjMediators().Register(mediator, owner);
}

void MsgFacade::removeTrackObjMediator(MsgMediator* mediator) {
    TrackObjMediators().Remove(mediator);
}

void MsgFacade::sendTrackObjMsg(MsgType msgId, const std::any& body, const Action& action1,
                                const Action& action2) {
    TrackObjMediators().Send(msgId, body, action1, action2);
}

size_t MsgFacade::mediatorCount() {
    return Mediators().Count();
}

size_t MsgFacade::trackObjMediatorCount() {
    return TrackObjMediators().Count();
}
