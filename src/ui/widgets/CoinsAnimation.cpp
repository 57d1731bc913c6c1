/*
 * Turns a reward into a flight of pooled icons. Play and Play_f check the request, run the start
 * callback and hand the rest to the Flight routine. Flight advances once a frame, borrowing icons
 * from the pool that PoolOf picks and moving them itself. The pools are filled in Awake and shared
 * by flights that overlap, with an icon's busy flag marking it as taken. The arrival callback, the
 * landing burst and the sound come at the end of the routine.
 */
#include "ui/widgets/CoinsAnimation.h"

#include <algorithm>

#include "core/XAudioPlayer.h"
#include "engine/Time.h"
#include "ui/widgets/UIEffectsManage.h"

engine::Ref<CoinsAnimation> CoinsAnimation::instance_;

namespace {

constexpr float kPhase = 0.5f;  // seconds of the burst, then of the homing

// The ingredients are matched as a range, so Cereal to Egg must stay consecutive in the enum.
bool DistanceFlight(fly_type t) {
    return t == fly_type::Coin || t == fly_type::Gem || t == fly_type::Exp ||
           (t >= fly_type::Cereal && t <= fly_type::Egg);
}

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void CoinsAnimation::Reflect(engine::FieldList<CoinsAnimation>& f) {
    f("bombRange", &CoinsAnimation::bombRange);
}

void CoinsAnimation::Awake() {
    // The first instance to wake stays the shared one; a later one fills its own pools but does
    // not replace it.
    if (instance_.Get() == nullptr) instance_ = this;
    auto fill = [this](std::string_view pool, std::vector<Icon>& into) {
        engine::Transform* p = transform().Find(pool);
        // A missing pool stays empty, and a flight drawing on it ends in its first pass and still
        // runs its arrival callback.
        if (p == nullptr) return;
        for (engine::Transform* c : p->children()) {
            c->gameObject().SetActive(false);
            into.push_back({&c->gameObject(), {}, {}, 0, false});
        }
    };
    fill("Coin", coins_);
    fill("Gem", gems_);
    fill("Exp", exps_);
    fill("Goods", goods_);
}

void CoinsAnimation::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

float CoinsAnimation::FlightFactor(fly_type type, float distance) {
    return DistanceFlight(type) ? distance / 250.0f : 2.0f;
}

int CoinsAnimation::IconCount(fly_type type, int count) {
    if (type == fly_type::Coin || type == fly_type::Gem || type == fly_type::Exp) return 10;
    return std::clamp(count, 1, 20);
}

std::vector<CoinsAnimation::Icon>& CoinsAnimation::PoolOf(fly_type type) {
    if (type == fly_type::Coin) return coins_;
    // The box keys have no pool of their own and borrow the gem icons.
    if (type == fly_type::Gem || type == fly_type::EpicBoxKey || type == fly_type::LegendBoxKey)
        return gems_;
    if (type == fly_type::Exp) return exps_;
    return goods_;
}

float CoinsAnimation::Play(fly_type type, engine::Vector3 source, engine::Vector3 target, int count,
                           float, std::function<void()> complete, bool withGeteffect,
                           std::function<void()> arrived) {
    CoinsAnimation* self = Instance();
    // Neither callback runs when this returns early.
    if (self == nullptr || type == fly_type::None) return 0;
    const float factor = FlightFactor(type, engine::Vector3::Distance(target, source));
    if (complete) complete();
    self->StartRoutine(self->Flight(type, source, target, IconCount(type, count), withGeteffect,
                                    std::move(arrived)));
    return factor;
}

float CoinsAnimation::Play_f(fly_type type, engine::Vector3 source, engine::Vector3 target,
                             int count, float, std::function<void()> complete, bool withGeteffect,
                             std::function<void()> arrived) {
    CoinsAnimation* self = Instance();
    if (self == nullptr || type == fly_type::None) return 0;
    const float factor = engine::Vector3::Distance(target, source) / 250.0f;
    if (complete) complete();
    // There is no upper clamp here: a count of 35 is passed on as 35, where Play would cut it to
    // 20.
    self->StartRoutine(
        self->Flight(type, source, target, std::max(count, 1), withGeteffect, std::move(arrived)));
    return factor;
}

engine::Routine CoinsAnimation::Flight(fly_type type, engine::Vector3 source,
                                       engine::Vector3 target, int count, bool withGeteffect,
                                       std::function<void()> arrived) {
    ++flights_;
    // Held across frames: the pools do not grow after Awake, so this reference and the indexes in
    // mine stay valid.
    std::vector<Icon>& pool = PoolOf(type);
    std::vector<size_t> mine;
    co_await engine::NextFrame();
    // One icon set off per frame, so the burst does not appear all at once; a flight never
    // takes more icons than the pool has free.
    for (;;) {
        if (static_cast<int>(mine.size()) < count) {
            for (size_t i = 0; i < pool.size(); ++i) {
                if (pool[i].busy || pool[i].obj.Get() == nullptr) continue;
                Icon& icon = pool[i];
                icon.busy = true;
                icon.time = 0;
                // The picture's own random source: a flight never moves the game's draws.
                std::uniform_real_distribution<float> spread(-bombRange, bombRange);
                // With bombRange 40 each axis draws from -40 to 40, so an icon starts within 10
                // units of the source and bursts out to at most 80 on each axis.
                const engine::Vector3 offset(spread(rng_), spread(rng_), 0);
                icon.from = source + offset * 0.25f;
                icon.burst = source + offset * 2.0f;
                icon.obj.Get()->transform().SetPosition(icon.from);
                // The homing of an earlier flight left the icon shrunk, so its size is set back.
                icon.obj.Get()->transform().SetLocalScale(engine::Vector3::One());
                icon.obj.Get()->SetActive(true);
                mine.push_back(i);
                break;
            }
        }
        bool flying = false;
        const float dt = engine::Time::deltaTime();
        for (size_t i : mine) {
            Icon& icon = pool[i];
            if (!icon.busy) continue;
            engine::GameObject* g = icon.obj.Get();
            // An icon whose object is gone counts as landed, so it cannot hold the flight open.
            if (g == nullptr) {
                icon.busy = false;
                continue;
            }
            icon.time += dt;
            // The burst slows down as it spreads: at 0.25 s the icon has covered 0.75 of it.
            if (icon.time < kPhase) {
                g->transform().SetPosition(
                    engine::Vector3::Lerp(icon.from, icon.burst, EaseOut(icon.time / kPhase)));
            } else if (icon.time < 2 * kPhase) {
                // Runs from 0 to 1 over the homing and is squared below so that the icon speeds
                // up. At 0.75 s it is 0.5: a quarter of the way to the target, at scale 0.8.
                const float t = (icon.time - kPhase) / kPhase;
                g->transform().SetPosition(engine::Vector3::Lerp(icon.burst, target, t * t));
                const float s = 1.0f - 0.4f * t;
                g->transform().SetLocalScale(engine::Vector3(s, s, s));
            } else {
                g->SetActive(false);
                icon.busy = false;
                continue;
            }
            flying = true;
        }
        // The flight may end only when nothing moves and no further icon can set off, because
        // count is reached or the pool has none free.
        const bool allOff = static_cast<int>(mine.size()) >= count ||
                            std::none_of(pool.begin(), pool.end(),
                                         [](const Icon& c) { return !c.busy && c.obj.Get(); });
        if (!flying && allOff) break;
        co_await engine::NextFrame();
    }
    // Counted down first, so FlightsRunning() no longer includes this flight when the callback
    // asks.
    --flights_;
    if (arrived) arrived();
    // Coins, gems and experience burst where they land, unless the caller plays its own burst.
    const bool burstKind = type == fly_type::Coin || type == fly_type::Gem || type == fly_type::Exp;
    if (burstKind && !withGeteffect)
        if (UIEffectsManage* fx = UIEffectsManage::Instance()) fx->PlayGet(type, target);
    // One sound for the whole flight; kinds other than gems and experience use the coin sound.
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull())
        audio->playSound(type == fly_type::Gem   ? "sfx_ui_gemfly_get"
                         : type == fly_type::Exp ? "sfx_ui_expfly_get"
                                                 : "sfx_ui_coinfly_get");
}
