#include "powerups/PowerupsComponents.h"

#include <memory>

#include "character/CharacterHooks.h"
#include "character/view/CharacterRendering.h"
#include "powerups/attachments/HelmetRendering.h"
#include "core/AudioPlayer.h"
#include "core/SoundManager.h"
#include "powerups/SoundLoopCues.h"
#include "powerups/attachments/MagnetLoop.h"
#include "engine/ComponentRegistry.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/BoardPreview.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/RunnerPowerupLook.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/boss/BossInstall.h"
#include "powerups/boss/UFORun.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "powerups/pickups/GetPoolEntity.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "powerups/pickups/PickupOnPiece.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/rides/WaterRides.h"
#include "powerups/sections/BoundJump.h"
#include "powerups/sections/FlightAmbience.h"
#include "powerups/sections/SpeedStripes.h"
#include "powerups/sections/Flypack.h"
#include "powerups/sections/MineBlackCat.h"
#include "powerups/sections/FallingRun.h"
#include "powerups/sections/SlingRun.h"
#include "powerups/sections/MineCar.h"
#include "powerups/sections/SpeedUp.h"
#include "powerups/sections/SpringJump.h"
#include "powerups/sections/Swing.h"
#include "powerups/wall/Wall.h"
#include "powerups/wall/WallWalking.h"
#include "run/CameraEffects.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

namespace powerups {

// A take-off rose through a covered zone's ceiling: its bricks burst at the runner, and the sky
// the covered zone had dimmed comes back to the city's full, open look.
void BreakCeiling() {
    Flypack* flypack = Flypack::Instance();
    if (engine::ParticleSystem* bricks =
            flypack != nullptr ? flypack->ceilingBrickExpolsion.Get() : nullptr) {
        if (IRunner* r = IRunner::Current())
            bricks->transform().SetPosition(r->RunnerTransform().position() +
                                            engine::Vector3(0, flypack->hitCeilingZPosition, 0));
        bricks->gameObject().SetActive(true);
        bricks->Play();
    }
    if (TrackController* t = TrackController::Instance())
        if (Track* track = t->currentTrack(); track != nullptr && track->HasCity())
            track->ApplySky(1);
}

// The run controller's entries of the jumping sections and the rope: each pickup counts once
// and makes its state current.
namespace {
// The spring jump becomes the runner's state (its pickup shown or not).
void StartSpringJump(Game& g, SpringJump& s, bool willShowPickup) {
    s.powerType = PropType::springJump;
    s.WillShowPickup(willShowPickup);
    g.ChangeState(&s);
}

// The bound jump from the runner's x and z at the pad's height.
void StartBoundJump(Game& g, BoundJump& b, const BoundJumpData& d, engine::Vector3 position) {
    b.SetBoundJumpData(d.jumpHeight, d.jumpDistance, d.totalDistance, position, d.IsOutCtl,
                       d.curJumpSpeed, d.EndPos);
    g.ChangeState(&b);
}
}  // namespace

void InstallSectionEntries() {
    PowerupHooks::pickupPogostick = [](bool willShowPickup) {
        Game* g = Game::Instance();
        SpringJump* s = SpringJump::Instance();
        if (g == nullptr || s == nullptr) return;
        GameStats& stats = GameStats::Instance();
        stats.powerJumperPickups(stats.powerJumperPickups() + 1);
        StartSpringJump(*g, *s, willShowPickup);
    };
    CoinServices::springJumpActive = [] {
        SpringJump* s = SpringJump::Instance();
        return s != nullptr && s->isActive;
    };
    PowerupHooks::pickupBound = [](const BoundJumpData& d) {
        Game* g = Game::Instance();
        BoundJump* b = BoundJump::Instance();
        IRunner* r = IRunner::Current();
        if (g == nullptr || b == nullptr || r == nullptr) return;
        const engine::Vector3 at = r->RunnerTransform().position();
        GameStats& stats = GameStats::Instance();
        stats.powerJumperPickups(stats.powerJumperPickups() + 1);
        StartBoundJump(*g, *b, d, engine::Vector3(at.x, d.startY, at.z));
    };
    // A coin line laid along a pad's flight follows that pad's arc.
    CoinServices::boundJump = [](engine::GameObject& go) -> std::optional<BoundJumpInfo> {
        const BoundJumpPickup* pad = go.GetComponent<BoundJumpPickup>();
        if (pad == nullptr && go.transform().parent() != nullptr)
            pad = go.transform().parent()->gameObject().GetComponent<BoundJumpPickup>();
        if (pad == nullptr) return std::nullopt;
        return BoundJumpInfo{pad->jumpHeight, pad->totalDistance, static_cast<int>(pad->EndPos)};
    };
    // A "Speedup" zone entered: the boost starts unless it runs already (the zone set only
    // grows then) or another section holds the runner.
    CharacterHooks::startSpeedUp = [] {
        Game* g = Game::Instance();
        SpeedUp* s = SpeedUp::Instance();
        if (g == nullptr || s == nullptr || s->isActive) return;
        if (g->CurrentState() != g->GetRunning()) return;
        g->ChangeState(s);
    };
    PowerupHooks::startSwing = [](const SwingData& d) {
        Game* g = Game::Instance();
        Swing* s = Swing::Instance();
        if (g == nullptr || s == nullptr) return;
        s->SetSwingData(d);
        g->ChangeState(s);
    };
}

void RegisterPowerupsComponents() {
    engine::ComponentRegistry::Register<Flypack>("Flypack");
    engine::ComponentRegistry::Register<SpeedStripes>("SpeedStripes");
    engine::ComponentRegistry::Register<FlybackLoop>("FlybackLoop");
    engine::ComponentRegistry::Register<MagnetLoop>("MagnetLoop");
    engine::ComponentRegistry::Register<HelmetRendering>("HelmetRendering");
    engine::ComponentRegistry::Register<SoundLoopCues>("SoundLoopCues");
    // The sound manager holds the jet-pack and magnet loops among its own.
    SoundManager::KnowLoop(LoopType::flypack, [](engine::Component* c) -> SoundLoop* {
        return dynamic_cast<FlybackLoop*>(c);
    });
    SoundManager::KnowLoop(LoopType::magnet, [](engine::Component* c) -> SoundLoop* {
        return dynamic_cast<MagnetLoop*>(c);
    });
    engine::ComponentRegistry::Register<JetPackCloud>("JetPackCloud");
    engine::ComponentRegistry::Register<HelmetModelPreviewFactory>("HelmetModelPreviewFactory");
    engine::ComponentRegistry::Register<SpringJump>("SpringJump");
    engine::ComponentRegistry::Register<BoundJump>("BoundJump");
    engine::ComponentRegistry::Register<Swing>("Swing");
    engine::ComponentRegistry::Register<SpeedUp>("SpeedUp");
    engine::ComponentRegistry::Register<PickupParticles>("PickupParticles");
    engine::ComponentRegistry::Register<PickupRotate>("PickupRotate");
    engine::ComponentRegistry::Register<SuperChestEffect>("SuperChestEffect");
    engine::ComponentRegistry::Register<CoinMagnetPickup>("CoinMagnetPickup");
    engine::ComponentRegistry::Register<DoubleCoinPickup>("DoubleCoinPickup");
    engine::ComponentRegistry::Register<DoubleScoreMultiplierPickup>("DoubleScoreMultiplierPickup");
    engine::ComponentRegistry::Register<SuperShoesPickup>("SuperShoesPickup");
    engine::ComponentRegistry::Register<ChestPickup>("ChestPickup");
    engine::ComponentRegistry::Register<GemPickup>("GemPickup");
    engine::ComponentRegistry::Register<CarBagPikckup>("CarBagPikckup");
    engine::ComponentRegistry::Register<FlypackPickup>("FlypackPickup");
    engine::ComponentRegistry::Register<TransltionPickup>("TransltionPickup");
    engine::ComponentRegistry::Register<FoodBasketPickUp>("FoodBasketPickUp");
    engine::ComponentRegistry::Register<GetPoolEntity>("GetPoolEntity");
    engine::ComponentRegistry::Register<PickupOnPiece>("PickupOnPiece");
    engine::ComponentRegistry::Register<PickupSuperChest>("PickupSuperChest");
    engine::ComponentRegistry::Register<SuperChestPickup>("SuperChestPickup");
    engine::ComponentRegistry::Register<CamFadePickup>("CamFadePickup");
    engine::ComponentRegistry::Register<RaftPickup>("RaftPickup");
    engine::ComponentRegistry::Register<SpringJumpPickup>("SpringJumpPickup");
    engine::ComponentRegistry::Register<BoundJumpPickup>("BoundJumpPickup");
    engine::ComponentRegistry::Register<MineBoundJumpPickUp>("MineBoundJumpPickUp");
    engine::ComponentRegistry::Register<MineCarPickUP>("MineCarPickUP");
    engine::ComponentRegistry::Register<SwingPickup>("SwingPickup");
    engine::ComponentRegistry::Register<RunnerPowerupLook>("RunnerPowerupLook");
    engine::ComponentRegistry::Register<MineBoundJump>("MineBoundJump");
    engine::ComponentRegistry::Register<CarAnimator>("CarAnimator");
    engine::ComponentRegistry::Register<MineBlackCatController>("MineBlackCatController");
    engine::ComponentRegistry::Register<WallWalking>("WallWalking");
    engine::ComponentRegistry::Register<Wall>("Wall");
    // What a collected coin asks of the power-ups (the trait bonuses and the coin counters).
    CoinServices::magnetActive = [] { return CoinMagnet::Instance().IsActive; };
    CoinServices::superShoesActive = [] { return SuperShoes::Instance().IsActive; };
    CharacterHooks::superShoesActive = [] { return SuperShoes::Instance().IsActive; };
    CoinServices::flypackActive = [] {
        Game* g = Game::Instance();
        return g != nullptr && g->IsInFlypackMode();
    };
    // A taken coin sounds through the runner's pickup effect player (its pitch ladder).
    CoinServices::coinPicked = [](float coinHeight, bool nosound) {
        if (PickupParticles* p = PickupParticles::Instance())
            p->PickedupCoin(coinHeight, nosound);
        else if (AudioPlayer* audio = AudioPlayer::Instance(); audio != nullptr && !nosound)
            audio->PlaySound("vemra_Hr_coin", true);
    };
    CoinServices::keepFlightRoom = [](std::size_t coins) { KeepCoinFlightRoom(coins); };
    // What the runner asks of the flight: a "JetpakFall" trigger met in flight ends it early.
    CharacterHooks::flypackActive = [] {
        Flypack* f = Flypack::Instance();
        return f != nullptr && f->isActive;
    };
    CharacterHooks::flypackEndFly = [] {
        if (Flypack* f = Flypack::Instance()) f->EndFly();
    };
    CharacterHooks::flypackInLanding = [] {
        Flypack* f = Flypack::Instance();
        return f != nullptr && f->IsInLanding;
    };
    CharacterHooks::flypackResetLanding = [] {
        if (Flypack* f = Flypack::Instance()) f->IsInLanding = false;
    };
    // The flight's track: jet-pack pieces laid under it and its landing piece, cleared when a
    // flight ends early; the coin lines above the track go when a flight starts.
    PowerupHooks::layJetpackPieces = [](float z, float distance) {
        TrackController* track = TrackController::Instance();
        return track != nullptr ? track->LayJetpackPieces(z, distance) : distance;
    };
    PowerupHooks::trackPosition = [](float x, float z) {
        TrackController* track = TrackController::Instance();
        return track != nullptr ? track->GetPosition(x, z) : engine::Vector3(x, 0, z);
    };
    PowerupHooks::forceClearFlyTrackPiece = [] {
        if (TrackController* track = TrackController::Instance()) track->ForceClearFlyTrackPiece();
    };
    PowerupHooks::clearTopLevelCoinLines = [] {
        if (CoinLineManager* lines = CoinLineManager::Instance()) lines->ClearTopLevelLines();
    };
    // The camera-fade pickup flashes the run camera.
    PowerupHooks::pickupTransition = [](int cityTransitionType) {
        Game* g = Game::Instance();
        if (g == nullptr) return;
        g->SetTransitionCityOrder(static_cast<CityTransitionType>(cityTransitionType));
        g->PickupTransition();
    };
    PowerupHooks::cameraFlash = [](engine::Color color, float up, float wait, float down) {
        if (CameraCulling* culling = CameraCulling::Instance())
            culling->SetToAndThenBack(color, up, wait, down);
    };
    // The flight's descent lasts the runner's fly-down clip.
    PowerupHooks::flyDownClipLength = [] {
        CharacterRendering* view = CharacterRendering::Instance();
        return view != nullptr ? view->FlyDownClipLength() : 3.0f;
    };
    // The runner's driver answers the flight's events with the flight's clips.
    CharacterRendering::OnInitialized.AddKeyed(&CharacterRendering::OnInitialized,
                                               [](CharacterRendering& view) {
        Flypack* f = Flypack::Instance();
        if (f == nullptr) return;
        const engine::Ref<CharacterRendering> ref(&view);
        auto call = [ref](void (CharacterRendering::*handler)()) {
            return [ref, handler] {
                if (CharacterRendering* v = ref.Get()) (v->*handler)();
            };
        };
        f->OnStart.AddKeyed(&view, call(&CharacterRendering::OnSwitchToFlypack));
        f->OnFlyAheadEnd.AddKeyed(&view, call(&CharacterRendering::FlypackOnFlyAheadEnd));
        f->OnStartFlyDown.AddKeyed(&view, call(&CharacterRendering::OnStartFlyDown));
        f->OnHidTurboHeadstartButtons.AddKeyed(
            &view, call(&CharacterRendering::OnHidTurboHeadstartButtons));
        f->OnFlyEndToLanding.AddKeyed(&view, call(&CharacterRendering::FlypackOnFlyEndtoLanding));
        f->OnStop.AddKeyed(&view, call(&CharacterRendering::FlypackOnStop));
    });
    // And the other special runs' with theirs: the jump pads, the speed-up, the rope and the
    // super shoes.
    CharacterRendering::OnInitialized.AddKeyed(&SuperShoes::Instance(),
                                               [](CharacterRendering& view) {
        const engine::Ref<CharacterRendering> ref(&view);
        auto on = [&view, ref](engine::Event<>& e, void (CharacterRendering::*handler)()) {
            e.AddKeyed(&view, [ref, handler] {
                if (CharacterRendering* v = ref.Get()) (v->*handler)();
            });
        };
        if (SpringJump* s = SpringJump::Instance()) {
            on(s->OnStart, &CharacterRendering::SpringJumpOnStart);
            on(s->OnHangtime, &CharacterRendering::SpringJumpOnHangtime);
            on(s->OnStop, &CharacterRendering::SpringJumpOnStop);
        }
        if (BoundJump* b = BoundJump::Instance()) {
            on(b->OnStart, &CharacterRendering::SpringJumpOnStart);
            on(b->OnStop, &CharacterRendering::SpringJumpOnStop);
        }
        if (SpeedUp* s = SpeedUp::Instance()) {
            on(s->OnStart, &CharacterRendering::OnSpeedupStart);
            on(s->OnStop, &CharacterRendering::OnSpeedupStop);
        }
        if (Swing* s = Swing::Instance()) {
            on(s->OnStart, &CharacterRendering::OnSwitchSlingRun);
            on(s->OnStop, &CharacterRendering::OnSlingRunStop);
        }
        if (WallWalking* w = WallWalking::Instance()) {
            auto onSide = [&view, ref](engine::Event<SwipeDir>& e,
                                       void (CharacterRendering::*handler)(SwipeDir)) {
                e.AddKeyed(&view, [ref, handler](SwipeDir dir) {
                    if (CharacterRendering* v = ref.Get()) (v->*handler)(dir);
                });
            };
            onSide(w->OnStartWall, &CharacterRendering::OnStartWallRun);
            onSide(w->OnJumpAheadStart, &CharacterRendering::WallWalkingOnJumpAheadStart);
            onSide(w->OnLeaveWall, &CharacterRendering::OnLeaveWallRun);
        }
        // The board going on: the runner hops onto it and the board plays its hop with it.
        Helmet::Instance().OnSwitchToHelmet.AddKeyed(&view, [ref](engine::GameObject* board) {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchToHelmet(board);
        });
        SuperShoes& shoes = SuperShoes::Instance();
        on(shoes.OnSwitchToSuperShoes, &CharacterRendering::OnSwitchToSuperShoes);
        on(shoes.SuperShoesOnStop, &CharacterRendering::SuperShoesOnStop);
    });
    InstallSectionEntries();
    water::InstallWaterRides();
    PowerupHooks::breakCeiling = [] { BreakCeiling(); };
    // The jet pack's landing closes the run-start offer too.
    PowerupHooks::hideSlideInPowerups = [] {
        if (SlideinPowerupHelper* h = SlideinPowerupHelper::Instance()) h->HidePowerups();
    };
    // The protective board: put on by its button or a double tap, it takes a fatal hit.
    RunHooks::boardAbsorbsHit = [] { return Helmet::AbsorbHit(); };
    CharacterHooks::helmetActive = [] { return Helmet::Instance().IsActive; };
    CharacterHooks::doubleTapBoard = [] { Helmet::TryStart(); };
    GameStats::Instance().OnHelmetCooledDown.AddKeyed(&Helmet::Instance(),
                                                      [] { Helmet::Instance().HardReset(); });
    // The jet pack's coin trail in the air, laid by the run's air-coin manager.
    PowerupHooks::spawnAirCoins = [](float startZ, float length, float height) {
        InAirCoinsManager* m = InAirCoinsManager::Instance();
        if (m == nullptr) return;
        if (Flypack* f = Flypack::Instance()) m->changeTrackLength = f->characterChangeTrackLength;
        m->Spawn(startZ, length, height);
    };
    PowerupHooks::releaseAirCoins = [] {
        if (InAirCoinsManager* m = InAirCoinsManager::Instance()) m->ReleaseCoins();
    };
    RunHooks::addPowerupAttachment = [](PropType kind) {
        CharacterAttachmentCollection* c = CharacterAttachmentCollection::OfGame();
        if (c == nullptr) return;
        if (kind == PropType::supershoes) c->Add(SuperShoes::Instance());
        if (kind == PropType::coinmagnet) c->Add(CoinMagnet::Instance());
        if (kind == PropType::doubleMultiplier) c->Add(DoubleScoreMultiplier::Instance());
        if (kind == PropType::doubleCoins) c->Add(DoubleCoins::Instance());
    };
    RunHooks::makeAttachments = []() -> std::unique_ptr<IRunAttachments> {
        // A new run controller: the board kept from an earlier one is ready and off, and the
        // return to the menu stage makes it ready again.
        Helmet::Instance().HardReset();
        if (Game* g = Game::Instance())
            g->OnStageMenuSequence.AddKeyed(&Helmet::Instance(),
                                            [] { Helmet::Instance().HardReset(); });
        return std::make_unique<CharacterAttachmentCollection>();
    };
    // The mine-cart ride (after the attachments' maker, which it extends).
    InstallMineRide();
    // The relic city's falling run (its revive return goes before the water rides').
    InstallFallingRun();
    // The sling run over the sling stretch (its revive rule wraps the falling run's).
    InstallSlingRun();
    InstallBoss();
    InstallSpaceRun();
}

}  // namespace powerups
