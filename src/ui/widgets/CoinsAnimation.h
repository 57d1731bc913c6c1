// Flying reward icons: a handful of icons burst out from where a reward shows and home in on
// the counter that receives it, then vanish; when the last has landed the arrival action runs
// and a short sound plays. The flight is only the picture: whoever starts one has already
// credited the goods.
//
// The icons come from the template: below this object, one child per pool ("Coin", "Gem",
// "Exp", and "Goods" for every other kind), each holding its icons. Icons are only activated,
// moved and deactivated, never made or destroyed during a flight.
#pragma once

#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

// clang-format off
#define FLY_TYPE_MEMBERS(X) \
    X(Coin, 0) X(Gem, 1) X(Exp, 2) X(T_tabbu, 3) X(T_tanxian, 4) X(T_haidao, 5) X(W_wufe, 6) \
    X(W_dianwan, 7) X(W_shangban, 8) X(K_kitu, 9) X(K_tanxian, 10) X(K_guizu, 11) \
    X(Cereal, 12) X(Meat, 13) X(Vegetable, 14) X(Dairy, 15) X(Seafood, 16) X(Egg, 17) \
    X(T_niuzai, 18) X(T_gongji, 19) X(T_zuoluo, 20) X(T_yuhang, 21) X(T_shizi, 22) \
    X(W_jiqi, 23) X(W_xiaochou, 24) X(W_xioafang, 25) X(W_feixing, 26) X(K_nvzhuang, 27) \
    X(K_niuzai, 28) X(K_haijun, 29) X(K_shengdan, 30) X(EpicBoxKey, 31) X(LegendBoxKey, 32) \
    X(None, 33)
// clang-format on
ENGINE_ENUM(fly_type, FLY_TYPE_MEMBERS)

class CoinsAnimation : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;

    static CoinsAnimation* Instance() { return instance_.Get(); }

    // Flies icons of `type` from source to target (world positions of the UI). `complete` runs
    // when the flight starts, `arrived` when its icons have all landed. Returns the flight
    // factor (distance / 250 for coins, gems, experience and ingredients, else 2); 0 and no
    // flight without an instance or for None. Coins, gems and experience burst where they land
    // (the effects manager's get effect) unless `withGeteffect` says the caller plays its own.
    // Coins, gems and experience fly 10 icons, the others `count` clamped to 1..20 (at most the
    // pool's icons).
    static float Play(fly_type type, engine::Vector3 source, engine::Vector3 target, int count,
                      float rate, std::function<void()> complete, bool withGeteffect,
                      std::function<void()> arrived);
    // The same flight by the count-ups' rule: the factor is always distance / 250 and the
    // count is taken as given (at least one icon, at most the pool's).
    static float Play_f(fly_type type, engine::Vector3 source, engine::Vector3 target, int count,
                        float rate, std::function<void()> complete, bool withGeteffect,
                        std::function<void()> arrived);
    static float FlightFactor(fly_type type, float distance);
    static int IconCount(fly_type type, int count);

    int FlightsRunning() const { return flights_; }

    static void Reflect(engine::FieldList<CoinsAnimation>& f);

    float bombRange = 40;  // canvas units: spread of the burst

private:
    struct Icon {
        engine::Ref<engine::GameObject> obj;
        engine::Vector3 from;   // where its burst starts
        engine::Vector3 burst;  // where its burst ends
        float time = 0;         // seconds into its flight (0.5 burst, 0.5 homing)
        bool busy = false;
    };
    std::vector<Icon>& PoolOf(fly_type type);
    engine::Routine Flight(fly_type type, engine::Vector3 source, engine::Vector3 target, int count,
                           bool withGeteffect, std::function<void()> arrived);

    std::vector<Icon> coins_, gems_, exps_, goods_;
    int flights_ = 0;
    std::minstd_rand rng_{20261231};
    static engine::Ref<CoinsAnimation> instance_;
};
