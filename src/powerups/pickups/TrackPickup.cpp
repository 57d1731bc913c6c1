#include "powerups/pickups/TrackPickup.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "profile/RewardManager.h"
#include "run/GameStats.h"

// ---------------------------------------------------------------- the effect player

engine::Ref<PickupParticles> PickupParticles::instance_;

PickupParticles* PickupParticles::Instance() {
    return instance_.Get();
}

void PickupParticles::Awake() {
    instance_ = engine::Ref<PickupParticles>(this);
}

void PickupParticles::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PickupParticles::PickedupPowerUp(bool isCardBag, bool isPlaySound) {
    if (isCardBag)
        PlayPowerupSound("sfx_game_getpack");
    else if (isPlaySound)
        PlayPowerupSound("vemra_Hr_powerUp");
    ++bursts;
}

// ---------------------------------------------------------------- lifecycle

void TrackPickup::SetVisible(bool visible) {
    visible_ = visible;
    // Scratch lists kept between calls: showing and hiding allocate nothing once grown.
    static std::vector<engine::Renderer*> renderers;
    static std::vector<engine::Collider*> colliders;
    renderers.clear();
    colliders.clear();
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers)
        r->SetEnabled(visible);
    // A hidden pickup cannot be touched.
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders)
        c->SetEnabled(visible);
}

void TrackPickup::OnActivate() {
    SetVisible(true);
    canPickup = true;
}

void TrackPickup::OnDeactivate() {
    SetVisible(false);
    canPickup = false;
}

void TrackPickup::Activate() {
    gameObject().SetActive(true);
    SetVisible(true);
    canPickup = true;
}

void TrackPickup::Deactivate() {
    SetVisible(false);
    canPickup = false;
    gameObject().SetActive(false);
}

void TrackPickup::CacheSelf() {
    if (!pooled_) return;
    pooled_ = false;  // a second base step finds no placeholder: returned once
    PickupCache();
}

void TrackPickup::BaseStep() {
    CacheSelf();
    SetVisible(false);
    canPickup = false;
}

void TrackPickup::Effect(PickupParticles* p, bool isCardBag, bool isPlaySound) {
    if (p != nullptr) p->PickedupPowerUp(isCardBag, isPlaySound);
}

void TrackPickup::NotifyPickup(PickupParticles* pickupParticles) {
    const int64_t frame = engine::Time::frameCount();
    if (frame == lastContactFrame_) return;  // the same touch again: one effect
    lastContactFrame_ = frame;
    const bool collectable = canPickup;
    Collect(pickupParticles);
    if (collectable) OnCollected.Invoke(*this);
}

bool TrackPickup::Touch(engine::GameObject& touched, PickupParticles* pickupParticles) {
    TrackPickup* pickup = touched.GetComponentInChildren<TrackPickup>();
    if (pickup == nullptr) return false;
    pickup->NotifyPickup(pickupParticles);
    return true;
}

// ---------------------------------------------------------------- the family

namespace {

// Starts that timed power-up in the run's collection.
void AddAttachment(ICharacterAttachment& a) {
    if (CharacterAttachmentCollection* c = CharacterAttachmentCollection::OfGame()) c->Add(a);
}

}  // namespace

void CoinMagnetPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    AddAttachment(CoinMagnet::Instance());
    GameStats& s = GameStats::Instance();
    s.coinMagnetsPickups(s.coinMagnetsPickups() + 1);
    Effect(p);
    BaseStep();
}

void DoubleCoinPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    AddAttachment(DoubleCoins::Instance());
    GameStats& s = GameStats::Instance();
    s.doubleCoinsPickups(s.doubleCoinsPickups() + 1);
    Effect(p);
    BaseStep();
}

void DoubleScoreMultiplierPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    AddAttachment(DoubleScoreMultiplier::Instance());
    GameStats& s = GameStats::Instance();
    s.doubleMultiplierPickups(s.doubleMultiplierPickups() + 1);
    Effect(p);
    BaseStep();
}

void SuperShoesPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    AddAttachment(SuperShoes::Instance());
    GameStats& s = GameStats::Instance();
    s.superShoesPickups(s.superShoesPickups() + 1);
    Effect(p);
    BaseStep();
}

void ChestPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
    GameStats& s = GameStats::Instance();
    s.chestPickups(s.chestPickups() + 1);
    Effect(p);
    s.AddScoreForPickup(PropType::chest);
    BaseStep();
}

void GemPickup::Collect(PickupParticles* p) {
    if (canPickup) {
        PlayerInfo& player = PlayerInfo::Instance();
        player.AddSaveGemToUnlock();
        OzmiCloud::Instance().Statistics("", "", "GemGet_in_game_run", 0, 1);
        GameStats& s = GameStats::Instance();
        s.saveMeSymbolPickup(s.saveMeSymbolPickup() + 1);
        Effect(p);
        Statistics& st = player.stats();
        st.Set(Stat::KeysCollected, st[Stat::KeysCollected] + 1);
    }
    BaseStep();
}

void CarBagPikckup::Reflect(engine::FieldList<CarBagPikckup>& f) {
    f("curbagType", &CarBagPikckup::curbagType);
}

void CarBagPikckup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    LocalDB::UpdateCardBagCount(curbagType, 1, true);
    Effect(p, true, true);
    BaseStep();
    if (Game* g = Game::Instance()) g->hitCardBagtype = curbagType;
    if (PowerupHooks::showCardBagTip) PowerupHooks::showCardBagTip(engine::EnumInt(curbagType));
    if (LocalDB::GetTutorialStep() == 0) LocalDB::UpdateTutorialStep(1);
}

void FlypackPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    if (Game* g = Game::Instance()) g->PickupFlypack();
    Effect(p);
    BaseStep();
}

void TransltionPickup::Reflect(engine::FieldList<TransltionPickup>& f) {
    f("CUR", &TransltionPickup::CUR);
}

bool TransltionPickup::SpaceEntryCoolingDown(engine::SystemTimePoint now,
                                             engine::SystemTimePoint last, int intervalHours) {
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(now - last).count();
    return std::max<int64_t>(hours, 0) < intervalHours;
}

bool TransltionPickup::BossEntryBlocked(int totalRuns, bool enteredSpaceBefore, bool coolingDown) {
    return totalRuns <= 3 && enteredSpaceBefore && coolingDown;
}

void TransltionPickup::Collect(PickupParticles*) {
    if (!canPickup) return;
    if (CUR == CityTransitionType::Boss_Enter) {
        const int interval = ProfileServices::intervalHoursStartSpace
                                 ? ProfileServices::intervalHoursStartSpace()
                                 : 0;
        const bool cooling = SpaceEntryCoolingDown(
            engine::Wall().UtcNow(), PlayerInfo::Instance().LastEnterSpaceDate(), interval);
        if (BossEntryBlocked(Self::PlayerPrefsSelfSelf::GetInt("totalruntimes", 0),
                             Self::PlayerPrefsSelfSelf::HasKey("FirstEnterSpace"), cooling))
            return;
    }
    if (CUR == CityTransitionType::WaterCity_Enter && PowerupHooks::loadSharkScene)
        PowerupHooks::loadSharkScene();
    if (PowerupHooks::pickupTransition) PowerupHooks::pickupTransition(engine::EnumInt(CUR));
    BaseStep();
}
