/*
 * Carries a track pickup from being shown, through the runner's touch, to its reward and its
 * hiding, and plays the bursts and coin notes that go with it. A contact enters at Touch, passes
 * NotifyPickup, which drops a repeat within the same frame, and ends in the type's own Collect.
 * The usual Collect checks canPickup, gives the reward, plays the burst through Effect and closes
 * with BaseStep, which hides the pickup and clears canPickup. Rides, jumps and scene changes are
 * reached through PowerupHooks, whose entries may be unset. SetVisible keeps the shared shown_
 * list in step with visible_.
 */
#include "powerups/pickups/TrackPickup.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "character/view/CharacterRendering.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "engine/Collider.h"
#include "engine/CurveField.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/rides/Raft.h"
#include "powerups/sections/Flypack.h"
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

void EffectDetails::Reflect(engine::FieldList<EffectDetails>& f) {
    f("duration", &EffectDetails::duration)("scaleCurve", &EffectDetails::scaleCurve)(
        "curParticle", &EffectDetails::curParticle);
}

void PickupParticles::Reflect(engine::FieldList<PickupParticles>& f) {
    f("coinEffect", &PickupParticles::coinEffect)("powerupEffect", &PickupParticles::powerupEffect)(
        "doubleCoinEffect", &PickupParticles::doubleCoinEffect)("compressCurve",
                                                                &PickupParticles::compressCurve);
}

void PickupParticles::Awake() {
    instance_ = engine::Ref<PickupParticles>(this);
    // A template without a curve of its own keeps the built-in ladder.
    if (compressCurve.length() == 0) compressCurve = DefaultCompressCurve();
}

void PickupParticles::Start() {
    if (Flypack* f = Flypack::Instance()) {
        // The flypack subscribed to is remembered so that OnDestroy removes the handler from that
        // same object. The handler captures this and is keyed by it, so it must be gone before the
        // player is.
        flypack_ = engine::Ref<engine::Component>(f);
        f->OnStop.AddKeyed(this, [this] { OnFlypackStop(); });
    }
}

void PickupParticles::OnDestroy() {
    if (auto* f = dynamic_cast<Flypack*>(flypack_.Get())) f->OnStop.RemoveKey(this);
    flypack_.Reset();
    // Cleared only while it still points here: if another player has registered itself in its
    // Awake since, that one stays the instance.
    if (instance_.Get() == this) instance_.Reset();
}

void PickupParticles::OnDisable() {
    // The object's routines end with it: no burst is under way any more.
    for (EffectDetails* e : {&coinEffect, &doubleCoinEffect, &powerupEffect}) {
        // The stopped routine never reaches its own ending, so its clean-up is done here. If
        // running stayed true, the next StartBurst would only rewind a routine that no longer
        // exists, and the particle would never be stopped or scaled again.
        if (!e->running) continue;
        e->running = false;
        if (engine::ParticleSystem* p = e->curParticle.Get()) {
            p->Stop();
            p->transform().SetLocalScale(engine::Vector3::One());
        }
    }
}

// Both coin counters go back to zero, so the next coin starts its ladder from the first note. Only
// the two coin bursts are cut short; a power-up burst plays to its end.
void PickupParticles::OnFlypackStop() {
    flyCount = 0;
    coinStairway = 0;
    for (EffectDetails* e : {&coinEffect, &doubleCoinEffect}) {
        if (!e->running) continue;
        e->elapsed = e->duration;  // the running routine ends the burst on its next step
    }
}

// Keeps each effect to one routine at a time. A coin taken halfway through a burst sets elapsed
// back to 0 and replays the particle instead of starting a second routine that would fight over
// the same scale. While the object is inactive no new burst starts.
void PickupParticles::StartBurst(EffectDetails& effect) {
    if (effect.curParticle.Get() == nullptr) return;
    if (effect.running) {
        effect.elapsed = 0;  // the routine under way starts over
        if (engine::ParticleSystem* p = effect.curParticle.Get()) p->Play();
        return;
    }
    if (gameObject().activeInHierarchy()) StartRoutine(EffectCoroutine(effect));
}

// Scales the particle along the effect's curve, one step a frame, then stops it and restores scale
// 1. The effect is held by reference across frames, so it has to be a member that lives as long as
// this component. With a duration of 0.5 and 0.25 elapsed, the curve is read at 0.5.
engine::Routine PickupParticles::EffectCoroutine(EffectDetails& effect) {
    engine::ParticleSystem* p = effect.curParticle.Get();
    if (p == nullptr) co_return;
    effect.running = true;
    effect.elapsed = 0;
    p->Play();
    // A duration of zero or less becomes 0.01, which avoids a division by zero and still gives the
    // loop one pass.
    const float duration = effect.duration > 0 ? effect.duration : 0.01f;
    while (effect.elapsed < duration) {
        const float k = effect.scaleCurve.length() > 0
                            ? effect.scaleCurve.Evaluate(effect.elapsed / duration)
                            : 1.0f;
        // Fetched again on each pass, because the particle may have been destroyed while the
        // routine waited for the frame.
        if ((p = effect.curParticle.Get()) == nullptr) break;
        p->transform().SetLocalScale({k, k, k});
        co_await engine::NextFrame();
        effect.elapsed += engine::Time::deltaTime();
    }
    if ((p = effect.curParticle.Get()) != nullptr) {
        p->Stop();
        p->transform().SetLocalScale(engine::Vector3::One());
    }
    effect.running = false;
}

// A card bag plays its own sound whatever isPlaySound says; the flag matters only for the other
// pickups. The burst counter rises even when StartBurst has no particle to play.
void PickupParticles::PickedupPowerUp(bool isCardBag, bool isPlaySound) {
    if (isCardBag) {
        PlayPowerupSound("sfx_game_getpack");
        // The runner is glad of the bag: the current character's own happy line.
        if (CharacterRendering* view = CharacterRendering::Instance()) view->PlayHappyPick();
    } else if (isPlaySound) {
        PlayPowerupSound("vemra_Hr_powerUp");
    }
    ++bursts;
    StartBurst(powerupEffect);
}

engine::AnimationCurve PickupParticles::DefaultCompressCurve() {
    engine::AnimationCurve c;
    c.AddKey(0.0f, 1.0f);
    c.AddKey(0.5f, 1.6f);
    c.AddKey(1.0f, 2.0f);
    return c;
}

// Gives the pitch for one coin and moves the ladder on, so it must be called exactly once per
// coin. Above kFlightHeight the pitch follows compressCurve by the number of coins taken in
// flight; with the built-in curve it is 1.0 for the first coin, 1.6 halfway through the span and
// 2.0 at its end. Lower down it walks through slendro. Each branch resets the other's counter, so
// changing between ground and flight restarts the ladder.
float PickupParticles::NextCoinPitch(float coinHeight) {
    if (coinHeight > kFlightHeight) {
        coinStairway = 0;
        const float progress = static_cast<float>(flyCount) / static_cast<float>(kFlyCountSpan);
        const float pitch = compressCurve.Evaluate(progress);
        ++flyCount;
        // A template's own curve may reach zero or below, which is no usable pitch; the clip then
        // plays at its normal one.
        return pitch > 0 ? pitch : 1.0f;
    }
    flyCount = 0;  // back on the ground: the next flight's coins start low again
    // The modulo makes the first note follow the last. A step of 0 would give exp2(-12/12) = 0.5,
    // half the clip's pitch, and a step of 24 would give 2.
    const int step = slendro[static_cast<size_t>(coinStairway) % slendro.size()];
    coinStairway = (coinStairway + 1) % static_cast<int>(slendro.size());
    // Steps count semitones above an octave below the clip's own pitch: step 12 plays it as is.
    return std::exp2(static_cast<float>(step - 12) / 12.0f);
}

void PickupParticles::PickedupCoin(float coinHeight, bool nosound) {
    // Worked out before the nosound check, so silent coins move the ladder on as well.
    const float pitch = NextCoinPitch(coinHeight);
    if (!nosound) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) {
            if (engine::AudioSource* source = audio->GetAudioSource("vemra_Hr_coin"))
                source->pitch = pitch;
            audio->PlaySound("vemra_Hr_coin", true);
        }
    }
    ++coinBursts;
    StartBurst(PlayerInfo::Instance().hasDoubleCoins() ? doubleCoinEffect : coinEffect);
}

// ---------------------------------------------------------------- turning and glowing

void SuperChestEffect::Reflect(engine::FieldList<SuperChestEffect>& f) {
    f("particleSystems", &SuperChestEffect::particleSystems)(
        "glowRenderers", &SuperChestEffect::glowRenderers)("fadeSpeed", &SuperChestEffect::fadeSpeed);
}

// Fills two lists that run parallel to glowRenderers, so a missing renderer still takes a slot,
// with a null material. The base colour is stored because fading multiplies its alpha; scaling the
// current colour instead would darken it further on each frame.
void SuperChestEffect::Awake() {
    _glowMaterials.clear();
    _glowBaseColors.clear();
    for (auto& ref : glowRenderers) {
        engine::MeshRenderer* r = ref.Get();
        _glowMaterials.push_back(r != nullptr ? &r->material() : nullptr);
        _glowBaseColors.push_back(r != nullptr ? r->material().color : engine::Color{});
    }
    ApplyGlowAniFactor();
}

void SuperChestEffect::StartEffect() {
    _glowShouldBeOn = true;
    for (auto& ref : particleSystems)
        if (engine::ParticleSystem* p = ref.Get()) p->Play();
}

void SuperChestEffect::StopEffect() {
    _glowShouldBeOn = false;
    for (auto& ref : particleSystems)
        if (engine::ParticleSystem* p = ref.Get()) p->Stop();
}

void SuperChestEffect::FastForwardEffect(int time) {
    // The argument counts thirtieths of a second: 45 moves the fade on by 1.5 seconds. Zero and
    // negative values do nothing.
    if (time > 0) Advance(static_cast<float>(time) / 30.0f);
}

void SuperChestEffect::SetVisible(bool visible) {
    isRendering = visible;
    ApplyGlowAniFactor();
}

void SuperChestEffect::Update() {
    Advance(engine::Time::deltaTime());
}

// Moves the glow factor towards 1 or 0 at fadeSpeed per second and stops exactly at the goal. With
// a fadeSpeed of 2, a step of 0.25 seconds takes the factor from 0.3 to 0.8, and the next one to 1
// rather than 1.3. Negative time counts as none.
void SuperChestEffect::Advance(float seconds) {
    const float goal = _glowShouldBeOn ? 1.0f : 0.0f;
    const float step = std::max(0.0f, seconds) * fadeSpeed;
    if (_glowAniFactor < goal)
        _glowAniFactor = std::min(goal, _glowAniFactor + step);
    else
        _glowAniFactor = std::max(goal, _glowAniFactor - step);
    ApplyGlowAniFactor();
}

void SuperChestEffect::ApplyGlowAniFactor() {
    for (size_t i = 0; i < glowRenderers.size() && i < _glowMaterials.size(); ++i) {
        engine::MeshRenderer* r = glowRenderers[i].Get();
        // The stored base colour belongs to the material seen in Awake. A renderer that has been
        // given another material since is left alone, so that it isn't painted with the wrong
        // colour.
        if (r == nullptr || _glowMaterials[i] != &r->material()) continue;
        engine::Color c = _glowBaseColors[i];
        c.a *= _glowAniFactor;
        r->material().color = c;
        // A fully faded glow is switched off, not just drawn with zero alpha.
        r->SetEnabled(isRendering && _glowAniFactor > 0);
    }
}

// ---------------------------------------------------------------- lifecycle

void TrackPickup::SetVisible(bool visible) {
    // The list changes only on a real change, so a pickup shown twice is not entered twice.
    // Everything after this block runs on every call, including setVisibleAct when showing.
    if (visible != visible_) {
        if (visible) {
            // Room for more pickups than the laid track ever shows at once, made at the first.
            constexpr size_t kShownRoom = 256;
            if (shown_.capacity() < kShownRoom) shown_.reserve(kShownRoom);
            shown_.push_back(this);
        } else {
            shown_.erase(std::remove(shown_.begin(), shown_.end(), this), shown_.end());
        }
    }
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
    if (visible && setVisibleAct) setVisibleAct();
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders)
        c->SetEnabled(visible);
    UpdateParticleState(visible);
    // The glows go with the pickup (a glow stripped on a weak device keeps only its animation),
    // and the super chest's glow fades in while it is shown and out once it is taken.
    static std::vector<Glow*> glows;
    glows.clear();
    gameObject().GetComponentsInChildren<Glow>(glows, true);
    for (Glow* g : glows)
        g->SetVisible(visible);
    // Has to come after the renderer pass above, which enables every child renderer. The chest
    // then sets its glow renderers by its own factor, so a glow at 0 stays off until StartEffect
    // lets it fade in.
    if (auto* chest = GetComponent<SuperChestEffect>()) {
        chest->SetVisible(visible);
        if (visible)
            chest->StartEffect();
        else
            chest->StopEffect();
    }
}

// The two particle members are treated differently: hiding stops both the list and the single
// particle, while showing plays only the single one.
void TrackPickup::UpdateParticleState(bool state) {
    if (!state)
        for (auto& ref : particles)
            if (engine::ParticleSystem* p = ref.Get()) p->Stop();
    if (engine::ParticleSystem* p = particle.Get()) {
        if (state)
            p->Play();
        else
            p->Stop();
    }
}

void TrackPickup::OnDestroy() {
    // The list holds bare pointers, so a destroyed pickup must leave it or later readers would
    // follow a dangling one.
    shown_.erase(std::remove(shown_.begin(), shown_.end(), this), shown_.end());
    visible_ = false;
}

void TrackPickup::OnActivate() {
    SetVisible(true);
    canPickup = true;
    if (PickupRotate* r = GetComponent<PickupRotate>()) r->OnActivate();
}

void TrackPickup::OnDeactivate() {
    SetVisible(false);
    canPickup = false;
    if (PickupRotate* r = GetComponent<PickupRotate>()) r->OnDeactivate();
}

// Unlike OnActivate, this also switches the game object itself on, and it leaves PickupRotate
// alone. Deactivate is its counterpart and switches the object off last, after the hiding is done.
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

// The shared end of a collection. It hands back the pooled placeholder, at most once thanks to
// pooled_, then hides the pickup and clears canPickup, so a later contact fails the check at the
// top of the usual Collect.
void TrackPickup::BaseStep() {
    CacheSelf();
    SetVisible(false);
    canPickup = false;
}

void TrackPickup::Effect(PickupParticles* p, bool isCardBag, bool isPlaySound) {
    if (p != nullptr) p->PickedupPowerUp(isCardBag, isPlaySound);
}

bool TrackPickup::InFlight() {
    Game* g = Game::Instance();
    return g != nullptr && g->IsInFlypackMode();
}

void TrackPickup::NotifyPickup(PickupParticles* pickupParticles) {
    const int64_t frame = engine::Time::frameCount();
    if (frame == lastContactFrame_) return;  // the same touch again: one effect
    lastContactFrame_ = frame;
    // Read before Collect, because BaseStep clears the flag and the event would then never be
    // raised. Types that act without the flag, such as MineCarPickUP, therefore raise no event
    // when they were not collectable.
    const bool collectable = canPickup;
    Collect(pickupParticles);
    if (collectable) OnCollected.Invoke(*this);
}

// Returns true when the touched object or one of its children holds a pickup, even if that pickup
// gives nothing this time.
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

// The pattern shared with the three timed power-ups below: start the attachment, raise the run's
// counter by one, play the burst, then take the base step. The canPickup check comes first, so a
// second contact neither restarts the timer nor counts again.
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
    // Outside the check on purpose of order: a gem touched while not collectable gives nothing,
    // but is still hidden and returned to its cache.
    BaseStep();
}

void CarBagPikckup::Reflect(engine::FieldList<CarBagPikckup>& f) {
    ReflectPickup(f);
    f("curbagType", &CarBagPikckup::curbagType);
}

void CarBagPikckup::Awake() {
    // SetVisible runs this each time the bag is shown, so the card-bag material is set for this
    // bag's type at every showing and not just once.
    setVisibleAct = [this] { setCardbag(); };
}

void CarBagPikckup::setCardbag() {
    if (GlobalData* data = GlobalData::Instance()) data->SetGameInCardBagMat(curbagType);
}

void CarBagPikckup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    LocalDB::UpdateCardBagCount(curbagType, 1, true);
    // The first flag selects the bag's own sound and the character's happy line instead of the
    // power-up sound.
    Effect(p, true, true);
    BaseStep();
    if (Game* g = Game::Instance()) g->hitCardBagtype = curbagType;
    if (CharacterRendering* view = CharacterRendering::Instance()) view->OnGetCardBagAnim();
    if (PowerupHooks::showCardBagTip) PowerupHooks::showCardBagTip(engine::EnumInt(curbagType));
    // Moves the tutorial on only from step 0, so a bag collected later cannot set a further step
    // back to 1.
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

// Compares whole hours, with the remainder cut off. For an interval of 6, an entry 5 hours 59
// minutes ago still counts as 5 and is cooling down; at 6 hours it is over. If the clock was set
// back, the negative span counts as 0 hours. An interval of 0 never cools down.
bool TransltionPickup::SpaceEntryCoolingDown(engine::SystemTimePoint now,
                                             engine::SystemTimePoint last, int intervalHours) {
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(now - last).count();
    return std::max<int64_t>(hours, 0) < intervalHours;
}

// All three conditions are needed. In run 3, with an earlier entry and the cooldown still going,
// the way is closed; in run 4 it is open whatever the cooldown says.
bool TransltionPickup::BossEntryBlocked(int totalRuns, bool enteredSpaceBefore, bool coolingDown) {
    return totalRuns <= 3 && enteredSpaceBefore && coolingDown;
}

void TransltionPickup::Collect(PickupParticles*) {
    if (!canPickup) return;
    if (CUR == CityTransitionType::Boss_Enter) {
        const int interval = ProfileServices::intervalHoursStartSpace
                                 ? ProfileServices::intervalHoursStartSpace()
                                 : 0;
        // A blocked boss entry returns before BaseStep, so the pickup stays visible and
        // collectable. Without the interval hook the interval is 0 and nothing is blocked.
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

// ---------------------------------------------------------------- the super chest

void PickupSuperChest::Collect(PickupParticles* p) {
    if (!canPickup) return;
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
    ++GameStats::Instance().superChestPickups;
    Effect(p);
    BaseStep();
}

// Gives the same reward and count as PickupSuperChest but takes no base step, so the chest is
// neither hidden nor handed back to the cache here.
void SuperChestPickup::Collect(PickupParticles* p) {
    if (!canPickup) return;
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
    ++GameStats::Instance().superChestPickups;
    Effect(p);
    canPickup = false;  // it stays on show; a second contact gives nothing
}

// ---------------------------------------------------------------- the camera flash

void CamFadePickup::Reflect(engine::FieldList<CamFadePickup>& f) {
    f("fadeuptime", &CamFadePickup::fadeuptime)("waittime", &CamFadePickup::waittime)(
        "fadedowntime", &CamFadePickup::fadedowntime);
}

// Gives no reward and takes no base step: the pickup is a trigger for a white flash with its own
// three times, and it stays as it was afterwards.
void CamFadePickup::Collect(PickupParticles*) {
    if (!canPickup) return;
    if (PowerupHooks::cameraFlash)
        PowerupHooks::cameraFlash(engine::Color{1, 1, 1, 1}, fadeuptime, waittime, fadedowntime);
}

// ---------------------------------------------------------------- the special sections

namespace {

void NotInGame(std::string_view what) {
    GlobalInit::Log(std::string("Pickup: ") + std::string(what) +
                    " is not in the game; the pickup is taken without it");
}

// Starts a ride that runs beside the state; false when the game has none.
bool AddRide(const std::function<ICharacterAttachment*()>& ride) {
    // An unset hook and a hook that returns null are treated alike, as a ride the game does not
    // have.
    ICharacterAttachment* a = ride ? ride() : nullptr;
    if (a == nullptr) return false;
    AddAttachment(*a);
    return true;
}

}  // namespace

void RaftPickup::Reflect(engine::FieldList<RaftPickup>& f) {
    f("rideLength", &RaftPickup::rideLength);
}

void RaftPickup::Collect(PickupParticles*) {
    if (!canPickup) return;
    // The start position and length are set before AddRide, so the ride already has them when it
    // joins the collection.
    if (PowerupHooks::raft) Raft::Instance().StartAt(transform().position().z, rideLength);
    if (!AddRide(PowerupHooks::raft)) NotInGame("the raft ride");
    // It stays visible; only its trigger goes off.
    static std::vector<engine::Collider*> colliders;
    // Switching off the colliders lasts until the next SetVisible(true), which enables them again.
    colliders.clear();
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders)
        c->SetEnabled(false);
    canPickup = false;
}

void SpringJumpPickup::Reflect(engine::FieldList<SpringJumpPickup>& f) {
    f("willShowPickup", &SpringJumpPickup::willShowPickup);
}

void SpringJumpPickup::Collect(PickupParticles* p) {
    // A touch during a flypack flight is ignored without using the pickup up: it stays visible and
    // collectable.
    if (!canPickup || InFlight()) return;
    if (PowerupHooks::pickupPogostick)
        PowerupHooks::pickupPogostick(willShowPickup);
    else
        NotInGame("the spring jump");
    Effect(p);
    BaseStep();
}

void BoundJumpPickup::Reflect(engine::FieldList<BoundJumpPickup>& f) {
    f("jumpHeight", &BoundJumpPickup::jumpHeight)("jumpDistance", &BoundJumpPickup::jumpDistance)(
        "totalDistance", &BoundJumpPickup::totalDistance)(
        "curJumpSpeed", &BoundJumpPickup::curJumpSpeed)("EndPos", &BoundJumpPickup::EndPos)(
        "IsOutCtl", &BoundJumpPickup::IsOutCtl);
}

// Copies the jump's settings and takes the pickup's present height as startY. EndTrans is not
// filled here; MineBoundJumpPickUp adds it to its own copy.
BoundJumpData BoundJumpPickup::JumpData() const {
    BoundJumpData d;
    d.jumpHeight = jumpHeight;
    d.jumpDistance = jumpDistance;
    d.totalDistance = totalDistance;
    d.startY = transform().position().y;
    d.IsOutCtl = IsOutCtl;
    d.curJumpSpeed = curJumpSpeed;
    d.EndPos = EndPos;
    return d;
}

void BoundJumpPickup::Collect(PickupParticles* p) {
    if (!canPickup || InFlight()) return;
    if (PowerupHooks::pickupBound)
        PowerupHooks::pickupBound(JumpData());
    else
        NotInGame("the bound jump");
    Effect(p);
    // Cleared after the hook has run, so the hook can still see whether the runner came in a mine
    // cart.
    MineCarRide::InMinCar = false;
    BaseStep();
}

void MineBoundJumpPickUp::Reflect(engine::FieldList<MineBoundJumpPickUp>& f) {
    // The fields of BoundJumpPickup are named again because its Reflect takes a list of its own
    // type. A field added there has to be added here as well.
    f("jumpHeight", &BoundJumpPickup::jumpHeight)("jumpDistance", &BoundJumpPickup::jumpDistance)(
        "totalDistance", &BoundJumpPickup::totalDistance)(
        "curJumpSpeed", &BoundJumpPickup::curJumpSpeed)("EndPos", &BoundJumpPickup::EndPos)(
        "IsOutCtl", &BoundJumpPickup::IsOutCtl);
    f("MineCarMesh", &MineBoundJumpPickUp::MineCarMesh)("EndTrans", &MineBoundJumpPickUp::EndTrans);
}

void MineBoundJumpPickUp::OnActivate() {
    TrackPickup::OnActivate();
    // The base call enables every child renderer, so the cart's mesh must be hidden after it, not
    // before. It is to appear only once the pickup is collected.
    if (engine::Renderer* r = MineCarMesh.Get()) r->SetEnabled(false);
}

void MineBoundJumpPickUp::OnDeactivate() {
    TrackPickup::OnDeactivate();
    if (engine::Renderer* r = MineCarMesh.Get()) r->SetEnabled(false);
}

void MineBoundJumpPickUp::Collect(PickupParticles* p) {
    if (!canPickup || InFlight()) return;
    BoundJumpData d = JumpData();
    d.EndTrans = EndTrans.Get();
    if (PowerupHooks::pickupMineBound)
        PowerupHooks::pickupMineBound(d);
    else
        NotInGame("the mine cart's bound jump");
    Effect(p, false, false);
    MineCarRide::InMinCar = false;
    BaseStep();
    // The cart flies with the runner: shown after the hiding of the base step.
    if (engine::Renderer* r = MineCarMesh.Get()) r->SetEnabled(true);
}

void MineCarPickUP::Reflect(engine::FieldList<MineCarPickUP>& f) {
    f("IsEnter", &MineCarPickUP::IsEnter)("playSound", &MineCarPickUP::playSound)(
        "mineCarMesh", &MineCarPickUP::mineCarMesh);
}

void MineCarPickUP::OnActivate() {
    TrackPickup::OnActivate();
    // Laying the piece again is what re-arms the pickup; canPickup plays no part in Collect here.
    taken_ = false;
    if (engine::Renderer* r = mineCarMesh.Get()) r->SetEnabled(false);
}

void MineCarPickUP::OnDeactivate() {
    TrackPickup::OnDeactivate();
    if (engine::Renderer* r = mineCarMesh.Get()) r->SetEnabled(false);
}

void MineCarPickUP::Collect(PickupParticles* p) {
    // With IsEnter off, the pickup marks the end of the ride: it only clears the flag, with no
    // burst and no hiding, so repeated contacts do no harm.
    if (!IsEnter) {
        MineCarRide::InMinCar = false;
        return;
    }
    // Taken whether or not its piece made it collectable, but once until the piece is laid
    // again: a later contact must not start the ride a second time.
    if (taken_) return;
    taken_ = true;
    // The runner rides only when there is a ride to start.
    if (AddRide(PowerupHooks::mineCar))
        MineCarRide::InMinCar = true;
    else
        NotInGame("the mine-cart ride");
    Effect(p, false, playSound);
    BaseStep();
}

void SwingPickup::Reflect(engine::FieldList<SwingPickup>& f) {
    f("SwingHeight", &SwingPickup::SwingHeight)("SwingDistance", &SwingPickup::SwingDistance)(
        "Speed", &SwingPickup::Speed)("curve", &SwingPickup::curve)(
        "SwingAni", &SwingPickup::SwingAni)("speedcurve", &SwingPickup::speedcurve)(
        "sling", &SwingPickup::sling)("beam", &SwingPickup::beam);
}

// Switches the renderers under the sling and the beam, skipping either one that is not set.
// Colliders are untouched, so showing the rope does not make the pickup touchable again.
void SwingPickup::ShowRope(bool shown) {
    // One list for every rope, kept between calls: showing a rope on each swing allocates only
    // while the list first grows. Enabling a renderer never shows another rope.
    thread_local std::vector<engine::Renderer*> renderers;
    for (engine::Transform* t : {sling.Get(), beam.Get()}) {
        if (t == nullptr) continue;
        renderers.clear();
        t->gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
        for (engine::Renderer* r : renderers) r->SetEnabled(shown);
    }
}

void SwingPickup::OnActivate() {
    TrackPickup::OnActivate();
    // A swing can leave the sling turned, so each laying starts with the rope straight again.
    if (engine::Transform* t = sling.Get()) t->SetLocalRotation(engine::Quaternion::Identity());
}

// Fills in one arc and one clip name for each of the characters 0 to 2. The arc rises from 0 to 1
// at the halfway point and falls back to 0. SwingFor finds nothing for character 3 or above.
void SwingPickup::UseStandardRope() {
    engine::AnimationCurve arc;
    arc.AddKey(engine::Keyframe{0, 0, 0, 0});
    arc.AddKey(engine::Keyframe{0.5f, 1, 0, 0});
    arc.AddKey(engine::Keyframe{1, 0, 0, 0});
    curve.assign(3, arc);
    SwingAni.assign(3, "Swing");
}

// Returns nothing unless the character has both a non-empty curve and a clip name. The negative
// check comes first because the casts would turn -1 into a huge index. With three curves and three
// clips, characters 0 to 2 pass and 3 is refused.
std::optional<SwingData> SwingPickup::SwingFor(int character) const {
    if (character < 0 || static_cast<size_t>(character) >= curve.size() ||
        static_cast<size_t>(character) >= SwingAni.size() || curve[character].length() == 0 ||
        SwingAni[character].empty())
        return std::nullopt;
    SwingData d;
    d.SwingHeight = SwingHeight;
    d.SwingDistance = SwingDistance;
    // This and speedcurve point into the pickup itself, so the swing data must not outlive the
    // pickup or a change to its curve list.
    d.curve = &curve[character];
    d.clip = SwingAni[character];
    d.Speed = Speed;
    d.speedcurve = &speedcurve;
    d.sling = sling.Get();
    return d;
}

void SwingPickup::Collect(PickupParticles* p) {
    if (!canPickup || InFlight()) return;
    Effect(p);
    MineCarRide::InMinCar = false;
    BaseStep();
    // Taken, the pickup is hidden and out of reach, but the rope stays to carry the runner.
    ShowRope(true);
    const int character = PlayerInfo::Instance().currentCharacter();
    // Looked up after the pickup has been taken, so a character without a curve still uses it up
    // and gets the burst, but no swing.
    const std::optional<SwingData> swing = SwingFor(character);
    if (!swing) {
        GlobalInit::Log("SwingPickup: no swing curve or clip for character " +
                        std::to_string(character) + "; no swing");
        return;
    }
    if (PowerupHooks::startSwing)
        PowerupHooks::startSwing(*swing);
    else
        NotInGame("the rope swing");
}
