// A bounded set of clones of one template object, handed out one free clone at a time.
//
// Retain() first grows the set up to `max` (each new clone is handed out at once), and only then
// reuses a clone whose holder released it; with every clone busy it returns nothing and the
// caller does without. Items stay in the set for the recycler's life. WarmUp() fills the set
// ahead of use, four clones per frame.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

// One clone of a recycler: in use from Retain until Release.
class AbsRecycleItem {
public:
    virtual ~AbsRecycleItem() = default;
    virtual bool IsUsing() = 0;
    virtual void Release() = 0;
    virtual void Retain() = 0;
};

template <class TRecycleItem>
class AbsRecycle : public engine::Component {
public:
    // The creation step: an empty template means the recycler's own object.
    // A bound below one item would drop every request: it is logged and the default used.
    void Awake() override {
        if (!origGo) origGo = engine::Ref<engine::GameObject>(&gameObject());
        if (max < 1) {
            GlobalInit::LogError("AbsRecycle on '" + gameObject().name() + "': a bound of " +
                                 std::to_string(max) + " items holds nothing; using 20");
            max = 20;
        }
    }

    // Wraps a fresh clone in an item.
    virtual std::shared_ptr<TRecycleItem> NewRecycleItem(engine::GameObject* newGo) = 0;

    // An item now in use, or nullptr when every item is busy.
    virtual std::shared_ptr<TRecycleItem> Retain() {
        if (static_cast<int>(recycleItems.size()) < max) {
            if (engine::GameObject* templ = origGo.Get(); templ && !templ->IsDestroying()) {
                // Deliberate: a clone made on demand stays at the scene root and active, unlike the
                // warm-up's clones, which go under the recycler's object.
                engine::GameObject* clone = engine::Instantiate(*templ);
                if (std::shared_ptr<TRecycleItem> item = clone ? NewRecycleItem(clone) : nullptr) {
                    item->Retain();
                    recycleItems.push_back(item);
                    return item;
                }
            }
        }
        for (const std::shared_ptr<TRecycleItem>& item : recycleItems) {
            if (!item->IsUsing()) {
                item->Retain();
                return item;
            }
        }
        return nullptr;
    }

    // Fills the set ahead of use (here: four clones per frame, see WarmUpC).
    virtual void WarmUp() { StartRoutine(WarmUpC()); }

    // Each frame until the set holds `max` items: four more clones. The count is tested only at
    // the start of a frame's step, so the set may end up to three items past `max` (deliberate).
    virtual engine::Routine WarmUpC() {
        while (static_cast<int>(recycleItems.size()) < max) {
            // The template is gone: nothing more can be made.
            if (!origGo || origGo->IsDestroying()) co_return;
            for (int i = 0; i < 4; ++i)
                Instantiate();
            co_await engine::NextFrame();
        }
    }

    const std::vector<std::shared_ptr<TRecycleItem>>& items() const { return recycleItems; }

    engine::Ref<engine::GameObject> origGo;  // the template every item clones
    int max = 20;                            // the bound on the number of items made

protected:
    std::vector<std::shared_ptr<TRecycleItem>> recycleItems;  // every item, in order of making

private:
    // One clone under the recycler's object, wrapped, added and deactivated.
    void Instantiate() {
        try {
            engine::GameObject* templ = origGo.Get();
            if (templ == nullptr || templ->IsDestroying()) return;
            // Cloned at the root, then moved under the recycler: the template may be the recycler's
            // own object, and a copy must not be made inside the tree being copied.
            engine::GameObject* clone = engine::Instantiate(*templ);
            if (clone == nullptr) return;
            clone->transform().SetParent(&transform(), false);
            std::shared_ptr<TRecycleItem> item = NewRecycleItem(clone);
            if (!item) return;
            recycleItems.push_back(item);
            clone->SetActive(false);
        } catch (const std::exception& e) {
            GlobalInit::Log(e.what());
        }
    }
};
