/*
 * Holds a run's counters, score and active power-ups in one shared object and turns changes to
 * them into mission progress through TasksManager. The counter setters take the new total and
 * report nothing for zero, which lets Reset clear a run without counting it as play. Game updates
 * the meters, from which CalculateScore derives score; RegisterPowerup adds timed entries and
 * UpdatePowerupTimes counts them down every frame. The "WithoutScore" missions span several
 * methods: scoring adds to them, and a coin, jump, roll or power-up wipes the matching one.
 */
#include "run/GameStats.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"
#include "run/objects/Coin.h"

namespace {

// A function-local static exists from its first use, so the order in which other files' statics
// are built does not matter.
std::unique_ptr<GameStats>& Slot() {
    static std::unique_ptr<GameStats> stats;
    return stats;
}

void Report(MissionType type, int magnitude = 1) {
    TasksManager::Instance().PlayerDidThis(type, magnitude, -1);
}

void Report(std::initializer_list<MissionType> types, int magnitude = 1) {
    for (MissionType t : types)
        Report(t, magnitude);
}

// Drops the progress gathered so far, so a mission such as NoJumpsWithoutScore measures score
// since the last jump.
void Wipe(MissionType type) {
    TasksManager::Instance().RemoveProgressForThis(type);
}

}  // namespace

GameStats& GameStats::Instance() {
    auto& s = Slot();
    if (!s) s.reset(new GameStats());
    return *s;
}

// Destroys the current object; a reference taken from Instance() before this call dangles and must
// be fetched again.
void GameStats::ResetInstanceForTests() {
    Slot().reset(new GameStats());
}

// Whole seconds, fraction dropped, because mission progress is counted in integers.
int GameStats::Duration(PropType type) const {
    return static_cast<int>(
        PlayerInfo::Instance().GetPowerupDuration(type, CharacterType::None, -1));
}

// ---------------------------------------------------------------- counters

void GameStats::coins(int value) {
    // The value is the new total, yet missions get a fixed amount per call: going from 3 to 8 in
    // one call reports the same as 3 to 4. Callers therefore raise the counter once per coin.
    coins_ = value;
    OnCoinsChanged.Invoke();
    if (value == 0) return;
    OnCoinsIncreased.Invoke();
    // With double coins on, one call counts as two earned coins for the missions.
    const int m = PlayerInfo::Instance().hasDoubleCoins() ? 2 : 1;
    Report({MissionType::EarnCoin, MissionType::EarnCoinTask}, m);
    Wipe(MissionType::NoCoinsWithoutScore);
}

void GameStats::jumps(int value) {
    jumps_ = value;
    OnJumpsChanged.Invoke();
    // Listeners above still hear of a reset to zero; only the mission side is skipped.
    if (value == 0) return;
    Report(MissionType::Jump);
    Wipe(MissionType::NoJumpsWithoutScore);
}

void GameStats::rolls(int value) {
    rolls_ = value;
    OnRollsChanged.Invoke();
    if (value == 0) return;
    Report(MissionType::Roll);
    Wipe(MissionType::NoRollsWithoutScore);
}

// Defines a setter that stores into the field of the same name with a trailing underscore and
// reports 1 to each listed mission, whatever the size of the change. The braces let one macro take
// one mission or several.
#define GAMESTATS_SIMPLE(name, ...)            \
    void GameStats::name(int value) {          \
        name##_ = value;                       \
        if (value != 0) Report({__VA_ARGS__}); \
    }
// Stores the value only; no mission follows these counters.
#define GAMESTATS_SILENT(name)        \
    void GameStats::name(int value) { \
        name##_ = value;              \
    }

// Some missions are fed by two counters: DodgeBarriers grows whether a barrier is rolled under or
// jumped over, and CrashTrains grows from both trainHit and movingTrainHit, so raising both for
// one crash counts it twice.
GAMESTATS_SIMPLE(rollsLeftTrack, MissionType::RollLeft)
GAMESTATS_SIMPLE(rollsCenterTrack, MissionType::RollCenter)
GAMESTATS_SIMPLE(rollsRightTrack, MissionType::RollRight)
GAMESTATS_SIMPLE(jumpsOverTrains, MissionType::JumpTrain)
GAMESTATS_SIMPLE(jumpsOverSmallCar, MissionType::JumpSmallCar)
GAMESTATS_SIMPLE(dodgeBarrier, MissionType::RollUnderBarriers, MissionType::DodgeBarriers)
GAMESTATS_SIMPLE(jumpBarrier, MissionType::JumpBarriers, MissionType::DodgeBarriers)
GAMESTATS_SILENT(jumpHighBarrier)
GAMESTATS_SILENT(fallIntoWater)
GAMESTATS_SIMPLE(trainHit, MissionType::CrashTrains)
GAMESTATS_SIMPLE(barrierHit, MissionType::CrashBarriers)
GAMESTATS_SIMPLE(movingTrainHit, MissionType::DieToTrain, MissionType::CrashTrains)
GAMESTATS_SIMPLE(coinsCoinMagnet, MissionType::CoinsWithMagnet)
GAMESTATS_SIMPLE(coinsWithFlypack, MissionType::CoinsWithJetpack)
GAMESTATS_SIMPLE(coinsWithSpringJump, MissionType::CollectCoinsWithPowerJumper)
GAMESTATS_SIMPLE(coinsInAir, MissionType::EarnCoinWithoutTouchingGround)
GAMESTATS_SIMPLE(coinsCollectedOnLeftTrack, MissionType::CollectCoinsLeftLane)
GAMESTATS_SIMPLE(coinsCollectedOnCenterTrack, MissionType::CollectCoinsCenterLane)
GAMESTATS_SIMPLE(coinsCollectedOnRightTrack, MissionType::CollectCoinsRightLane)
GAMESTATS_SIMPLE(doubleCoinsPickups, MissionType::OneOfEachPowerup)
GAMESTATS_SIMPLE(powerJumperPickups, MissionType::PickUpPowerJumpers,
                 MissionType::PickUpPowerJumpersSingleRun)
GAMESTATS_SIMPLE(chestPickups, MissionType::Chestes)
GAMESTATS_SIMPLE(saveMeSymbolPickup, MissionType::PickupKeys)

#undef GAMESTATS_SIMPLE
#undef GAMESTATS_SILENT

void GameStats::pickedUpPowerups(int value) {
    pickedUpPowerups_ = value;
    if (value == 0) return;
    Statistics& st = PlayerInfo::Instance().stats();
    // The profile's statistic runs on across runs, so it grows by one here instead of taking this
    // run's value.
    st.Set(Stat::PickupPowerup, st[Stat::PickupPowerup] + 1);
    Report(MissionType::Powerups);
    Wipe(MissionType::NoPowerUpsWithoutScore);
}

void GameStats::flypackPickups(int value) {
    flypackPickups_ = value;
    if (value == 0) return;
    Report({MissionType::OneOfEachPowerup, MissionType::Jetpack});
    // The full duration is credited at pickup, not as the seconds pass; ending the power-up early
    // takes nothing back.
    Report(MissionType::JetpackSecond, Duration(PropType::flypack));
}

void GameStats::superShoesPickups(int value) {
    superShoesPickups_ = value;
    if (value == 0) return;
    Report({MissionType::OneOfEachPowerup, MissionType::SuperSneakers});
    Report(MissionType::SuperSneakersSecond, Duration(PropType::supershoes));
}

void GameStats::coinMagnetsPickups(int value) {
    coinMagnetsPickups_ = value;
    if (value == 0) return;
    Report({MissionType::OneOfEachPowerup, MissionType::Magnets});
    Report(MissionType::MagnetSecond, Duration(PropType::coinmagnet));
}

void GameStats::doubleMultiplierPickups(int value) {
    doubleMultiplierPickups_ = value;
    if (value == 0) return;
    Report({MissionType::OneOfEachPowerup, MissionType::DoubleMultiplier});
    Report(MissionType::DoubleMultiplierSecond, Duration(PropType::doubleMultiplier));
}

void GameStats::scoreBoosterActivated(bool value) {
    scoreBoosterActivated_ = value;
    // Fires even when the flag keeps its value, so Reset also makes listeners read the multiplier
    // again.
    PlayerInfo::Instance().TriggerOnScoreMultiplierChanged();
}

// ---------------------------------------------------------------- score

void GameStats::CalculateScore() {
    const int m = static_cast<int>(meters);
    // Makes the call cheap to repeat every frame: nothing happens until the meters pass another
    // whole number.
    if (m <= _metersLastUsedForScore) return;
    _meterScore = meters - static_cast<float>(_metersLastUsedForScore);
    _metersLastUsedForScore = m;
    const int mult = PlayerInfo::Instance().scoreMultiplier();
    lastScoreMultiplier_ = mult;
    int k = 0;
    // Each scoring step uses up at most 4 of the pending amount, and each unit is worth one extra
    // meter of score. With 2 new meters, multiplier 5 and 6 pending, k is 4, 2 stay pending and
    // delta is 2 * 5 + 5 * 4 = 30.
    if (_amountLeftToConsume >= 1) k = std::min(_amountLeftToConsume, 4);
    _amountLeftToConsume -= k;
    const int delta = static_cast<int>(_meterScore * static_cast<float>(mult)) + mult * k;
    score(score_ + delta);
    if (Game* game = Game::Instance(); game != nullptr) {
        if (game->RunTraitIs(TraitType::FlyScoreAdd) && game->IsInFlypackMode())
            ScoresGetFlyActive += delta;
        // The super shoes pay the trait's share of this score when they end.
        if (game->RunTraitIs(TraitType::SuperShoeScoreAdd) && CoinServices::superShoesActive &&
            CoinServices::superShoesActive())
            ScoresGetSuperShoesActive += delta;
    }
    OnScoreChanged.Invoke();
    Report({MissionType::Score, MissionType::NoCoinsWithoutScore, MissionType::NoRollsWithoutScore,
            MissionType::NoJumpsWithoutScore},
           delta);
    // The helmet does not count as a power-up for this mission, so score earned with it alone
    // still qualifies.
    const bool onlyBoard =
        _listOfActivePowerups.empty() ||
        (_listOfActivePowerups.size() == 1 && _listOfActivePowerups[0].type == PropType::helmet);
    if (onlyBoard) Report(MissionType::NoPowerUpsWithoutScore, delta);
    if (scoreBoosterActivated_) Report(MissionType::ScoreWithScorebooster, delta);
    // From here on distance is counted, not score: neither the multiplier nor the consumed amount
    // enters md.
    const int md = static_cast<int>(_meterScore);
    if (md < 1) return;
    PlayerInfo& p = PlayerInfo::Instance();
    p.BattlePassMeter(p.BattlePassMeter() + md);
    if (Game* game = Game::Instance()) game->OnceRunMeterNum += md;
    Report(MissionType::RunMeter, md);
    switch (static_cast<CharacterType>(p.currentCharacter())) {
        case CharacterType::Tabbo:
            Report(MissionType::TabboRunMeter, md);
            break;
        case CharacterType::Wuffel:
            Report(MissionType::WuffelRunMeter, md);
            break;
        case CharacterType::Kittri:
            Report(MissionType::KittriRunMeter, md);
            break;
        default:
            break;
    }
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsJumpingHigher())
        Report(MissionType::SneakerRunMeter, md);
    // Without the hook the order is 0, which matches neither city mission below.
    const int order = RunHooks::currentCityOrder ? RunHooks::currentCityOrder() : 0;
    if (order == 2) Report(MissionType::RunMeterOnWestworld, md);
    if (order == 3) Report(MissionType::RunMeterOnVenice, md);
}

// A pickup is worth 30 times the multiplier, so 150 at multiplier 5. Power-ups leave
// NoPowerUpsWithoutScore alone, while other pickups add to it.
void GameStats::AddPickupScore(bool powerup) {
    const int delta = 30 * PlayerInfo::Instance().scoreMultiplier();
    score(score_ + delta);
    Report({MissionType::Score, MissionType::NoCoinsWithoutScore, MissionType::NoRollsWithoutScore,
            MissionType::NoJumpsWithoutScore},
           delta);
    if (!powerup) Report(MissionType::NoPowerUpsWithoutScore, delta);
}

void GameStats::AddScoreForPickup(PropType type) {
    switch (type) {
        case PropType::flypack:
        case PropType::supershoes:
        case PropType::coinmagnet:
        case PropType::doubleMultiplier:
            AddPickupScore(true);
            break;
        case PropType::chest:
        case PropType::letters:
            AddPickupScore(false);
            break;
        // Other types, the helmet and the headstarts among them, give no pickup score.
        default:
            break;
    }
}

// Uses the raw multiplier, not the scoreMultiplier() used for running: 10 coins at a raw
// multiplier of 3 give 60.
int GameStats::CoinToScoreConversion(int c) const {
    return c * PlayerInfo::Instance().rawMultiplier() * 2;
}

// ---------------------------------------------------------------- power-ups

ActiveProp& GameStats::RegisterPowerup(PropType type) {
    ActiveProp prop;
    prop.type = type;
    prop.timeActivated = static_cast<float>(engine::Time::time());
    prop.id = nextPowerupId_++;
    prop.timeLeft = PlayerInfo::Instance().GetPowerupDuration(type, CharacterType::None, -1);
    // Headstarts get no time of their own: the first update that counts them down takes them below
    // zero and removes them.
    if (type == PropType::headstart500 || type == PropType::headstart2000 ||
        type == PropType::headstartLong || type == PropType::headstart)
        prop.timeLeft = 0;
    // Keeps at most one entry per type. Picking a type up again restarts its time under a new id,
    // so FindPowerup no longer finds the old one.
    for (size_t i = _listOfActivePowerups.size(); i-- > 0;)
        if (_listOfActivePowerups[i].type == type)
            _listOfActivePowerups.erase(_listOfActivePowerups.begin() +
                                        static_cast<std::ptrdiff_t>(i));
    AddScoreForPickup(type);
    _listOfActivePowerups.push_back(prop);
    // The reference points into the vector and is good only until the list next changes; keep the
    // id and use FindPowerup to reach the entry later.
    return _listOfActivePowerups.back();
}

const ActiveProp* GameStats::FindPowerup(int id) const {
    // Id 0 stands for no power-up.
    if (id == 0) return nullptr;
    for (const ActiveProp& p : _listOfActivePowerups)
        if (p.id == id) return &p;
    return nullptr;
}

void GameStats::UpdatePowerupTimes(float dt) {
    if (pausePowerups) return;
    Game* game = Game::Instance();
    const bool flypack = game != nullptr && game->IsInFlypackMode();
    const bool airborne =
        flypack || (game != nullptr && (game->IsInSpringJumpMode() || game->IsInBoundJumpMode()));
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = _listOfActivePowerups.size(); i-- > 0;) {
        ActiveProp& p = _listOfActivePowerups[i];
        // The helmet and super shoes keep their remaining time while the runner is carried through
        // the air.
        if (airborne && (p.type == PropType::helmet || p.type == PropType::supershoes)) continue;
        p.timeLeft -= dt;
        if (p.timeLeft >= 0) continue;
        // The flypack entry outlives its time while the mode lasts; its time keeps falling, so the
        // first counted update after the mode ends removes it.
        if (flypack && p.type == PropType::flypack) continue;
        if (p.type == PropType::helmet) {
            const float c = helmetWaitForParticlesDelay + PlayerInfo::Instance().GetHelmCoolDown();
            // An expired helmet stays listed while it cools down, its negative time serving as the
            // clock. Listeners get the share still to go: with c = 4 and timeLeft = -1 that is
            // 0.75. A c of zero or less must not reach the division.
            if (c > 0 && p.timeLeft > -c) {
                OnHelmetInCooling.Invoke(p.timeLeft / c + 1);
                continue;
            }
            if (!(c > 0))
                GlobalInit::LogError("GameStats: the board's cool-down is not positive; ended");
        }
        // Read before the erase, which leaves p no longer referring to this entry.
        const bool board = p.type == PropType::helmet;
        _listOfActivePowerups.erase(_listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
        // The board itself comes with the power-ups; its reset is theirs.
        if (board) OnHelmetCooledDown.Invoke();
    }
}

void GameStats::RemoveHoverHelmPowerup() {
    // Only ends the time; the entry then goes through the cool-down in UpdatePowerupTimes, so the
    // helmet events still fire.
    for (ActiveProp& p : _listOfActivePowerups)
        if (p.type == PropType::helmet) p.timeLeft = 0;
}

void GameStats::Reset() {
    duration = 0;
    score(0);
    lastScoreMultiplier_ = 0;
    // Must return to zero together with meters; otherwise CalculateScore would give nothing until
    // the new run passed the old distance.
    _metersLastUsedForScore = 0;
    _meterScore = 0;
    _amountLeftToConsume = 0;
    // Goes through the setter, not the field, so that displays listening to OnCoinsChanged show
    // the zero.
    coins(0);
    coinsCoinMagnet(0);
    coinsWithFlypack(0);
    scoreBoosterActivated(false);
    grindedTrains = 0;
    jumps(0);
    metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = 0;
    metersFly = metersRunGround = metersRunTrain = metersRunStation = 0;
    meters = 0;
    curveTotalRunMeters = 0;
    OnJumpsChanged.Invoke();
    jumpsOverTrains(0);
    jumpsOverSmallCar(0);
    rolls(0);
    OnRollsChanged.Invoke();
    rollsLeftTrack(0);
    rollsCenterTrack(0);
    rollsRightTrack(0);
    trackChanges = 0;
    dodgeBarrier(0);
    jumpBarrier(0);
    jumpHighBarrier(0);
    fallIntoWater(0);
    trainHit(0);
    guardHitScreen = 0;
    guardFallWater = 0;
    barrierHit(0);
    flypackPickups(0);
    superShoesPickups(0);
    coinMagnetsPickups(0);
    chestPickups(0);
    pickedUpPowerups(0);
    doubleMultiplierPickups(0);
    CoinsGetMagnetActive = CoinsGetSuperShoesActive = CoinsGetFlyActive = 0;
    ScoresGetMagnetActive = ScoresGetSuperShoesActive = ScoresGetFlyActive = 0;
    coinsSummerized.clear();
}
