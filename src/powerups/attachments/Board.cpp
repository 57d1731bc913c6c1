/*
 * Runs the protective board that the runner rides for a limited time. TryStart takes one from the
 * stock and adds the board to the game's attachment collection; Routine, wrapped by Begain, shows
 * it, swaps in its clips and waits until its timer is gone or a hit stops it. AbsorbHit is that
 * hit: it sets the stop flag, by which Routine chooses between a quiet end and the crash. The
 * state sits in one object that outlives a run, so HardReset clears what an earlier run left.
 */
#include "powerups/attachments/Board.h"

#include "character/Character.h"
#include "character/CharacterNameTables.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerAttachments.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"

Helmet& Helmet::Instance() {
    static Helmet* h = new Helmet();  // process-wide, kept between runs
    return *h;
}

void Helmet::Pause() {
    paused_ = true;
    ShowBoard(false);
}

void Helmet::Resume() {
    paused_ = false;
    // A board that ended during the pause must not come back into view.
    if (IsActive) ShowBoard(true);
}

void Helmet::Reset() {
    paused_ = false;
    if (Character* c = Character::Instance()) c->immuneToCriticalHit = true;
    ShowBoard(true);
    engine::Time::SetTimeScale(1);
}

void Helmet::HardReset() {
    // A board still on when its game went (a new run controller) leaves no names behind.
    DropBoardClips();
    IsActive = false;
    isInCooldown = false;
    isAllowed = true;
}

// The flags change before the events go out, so listeners already find the board off and cooling
// down. The cool-down set here lasts until a HardReset.
void Helmet::End() {
    IsActive = false;
    DropBoardClips();
    if (Character* c = Character::Instance()) c->immuneToCriticalHit = false;
    isInCooldown = true;
    OnEndHelmet.Invoke();
    OnSpeedEnd.Invoke();  // and out
}

void Helmet::ShowBoard(bool show) {
    // The runner's own board model at its feet, when the figure carries its attachments.
    if (RunnerAttachments* a = RunnerAttachments::Instance();
        a != nullptr && !a->Objects(RunnerAttachmentKind::Board).empty()) {
        a->Show(RunnerAttachmentKind::Board, show);
        return;
    }
    // Without a model of its own the runner gets a plain box, built on the first show and reused
    // after that. Hiding before one was built does nothing.
    IRunner* r = IRunner::Current();
    engine::GameObject* b = board_.Get();
    if (show && b == nullptr && r != nullptr && engine::World::CurrentOrNull() != nullptr) {
        // A flat board under the runner's feet.
        b = engine::World::Current().CreateObject("Board", &r->RunnerTransform());
        b->transform().SetLocalPosition(engine::Vector3(0, 0.6f, 0));
        b->transform().SetLocalScale(engine::Vector3(7, 1, 16));
        auto* mesh = b->AddComponent<engine::MeshRenderer>();
        mesh->shape = "box";
        mesh->material().name = "Board";
        mesh->material().color = engine::Color(0.95f, 0.35f, 0.15f, 1);
        board_ = engine::Ref<engine::GameObject>(b);
    }
    if (b != nullptr) b->SetActive(show);
}

float Helmet::TimeLeft() const {
    // A timer that was removed reads as 0, the same as one that ran out, and either ends the wait
    // in Routine.
    const ActiveProp* p = GameStats::Instance().FindPowerup(powerupId_);
    return p != nullptr ? p->timeLeft : 0;
}

StateRoutine Helmet::Begain() {
    return StateRoutine(Routine());
}

engine::Routine Helmet::Routine() {
    if (!isAllowed || isInCooldown) co_return;
    GameStats& stats = GameStats::Instance();
    ActiveProp& timer = stats.RegisterPowerup(PropType::helmet);
    // Written as a negation so that a NaN length also falls back to the default.
    if (!(timer.timeLeft > 0)) {
        GlobalInit::LogError("Helmet: the profile gives the board no length; it lasts " +
                             std::to_string(kDefaultSeconds) + " s");
        timer.timeLeft = kDefaultSeconds;
    }
    // The id is kept for TimeLeft, which looks the timer up afresh each time.
    powerupId_ = timer.id;
    IsActive = true;
    paused_ = false;
    if (Character* c = Character::Instance()) c->immuneToCriticalHit = true;
    // The order counts: ShowBoard may have to build the box that BoardModel returns, and the clip
    // names are swapped before listeners hear of the board.
    ShowBoard(true);
    UseBoardClips();
    OnSwitchToHelmet.Invoke(BoardModel());
    OnSpeedStart.Invoke();  // the speed lines fade in
    while (TimeLeft() > 0 && stop_ == StopFlag::DONT_STOP)
        co_await engine::NextFrame();
    // Protection ends here, before the outcome is played, so the crash below runs with IsActive
    // already false.
    End();
    Character* c = Character::Instance();
    Game* game = Game::Instance();
    DontStopUntil();
    ShowBoard(false);
    // Time ran out: HardReset lifts the cool-down End has just set, so another board can go on at
    // once. After a hit the cool-down stays.
    if (stop_ != StopFlag::STOP) {
        HardReset();
        co_return;
    }
    // The crash: the board bursts, the track ahead is cleared and the runner thrown up.
    IfExplose();
    for (float wait = WaitForParticlesDelay; wait > 0; wait -= engine::Time::deltaTime())
        co_await engine::NextFrame();
    // Both distances below grow with the game's speed: at a factor of 1.5 the track is cleared for
    // one and a half times RemoveObstaclesDistance.
    const float factor = game != nullptr ? game->NormalizedGameSpeed() : 1;
    if (IRunner* r = IRunner::Current(); r != nullptr && RunHooks::layEmptyPieces)
        RunHooks::layEmptyPieces(r->RunnerTransform().position().z,
                                 RemoveObstaclesDistance * factor);
    if (c != nullptr) {
        c->isJumping = true;
        c->isFalling = false;
        c->VerticalSpeed(c->CalculateJumpVerticalSpeed(10));
    }
    // Counts distance run, not time: at speed 100 a frame of 0.02 s takes off 2. Without a game
    // nothing would be taken off, so the loop leaves after one frame.
    for (float left = slowMotionDistance * factor; left > 0;) {
        co_await engine::NextFrame();
        left -= (game != nullptr ? game->currentLevelSpeed : 0) * engine::Time::deltaTime();
        if (game == nullptr) break;
    }
}

bool Helmet::HitWasFallIntoWater() {
    Game* game = Game::Instance();
    return game != nullptr && game->HitType() == CriticalHitType::FallIntoWater;
}

void Helmet::DontStopUntil() {
    if (stop_ != StopFlag::DONT_STOP) return;  // only a board whose time ran out
    TasksManager::Instance().PlayerDidThis(MissionType::HelmetExpire, 1);
    PlayPowerupSound("vemra_Hr_powerDown");
    Character* c = Character::Instance();
    // Without a character the runner counts as being on the ground.
    if (c == nullptr || (!c->IsFalling() && !c->IsJumping()))
        OnRun.Invoke();
    else if (HitWasFallIntoWater())
        OnJumpFromWater.Invoke();
    else
        OnJump.Invoke();
}

// A hit throws the runner up even from the ground, so unlike DontStopUntil this never invokes
// OnRun.
void Helmet::IfExplose() {
    if (HitWasFallIntoWater())
        OnJumpFromWater.Invoke();
    else
        OnJump.Invoke();
}

// Returns true only when a board was put on. Each refusal comes before UseUpgrade, so a failed try
// costs nothing from the stock.
bool Helmet::TryStart() {
    Game* game = Game::Instance();
    CharacterAttachmentCollection* a = CharacterAttachmentCollection::OfGame();
    Helmet& h = Instance();
    if (game == nullptr || a == nullptr || !game->IsInRunningMode() || game->isDead) return false;
    PlayerInfo& player = PlayerInfo::Instance();
    if (player.GetUpgradeAmount(PropType::helmet) <= 0) return false;
    // A cool-down whose timer is gone (a new run cleared the timers) is over.
    if (h.isInCooldown && !a->IsActive(h)) {
        bool cooling = false;
        for (const ActiveProp& p : GameStats::Instance().GetActivePowerups())
            cooling = cooling || p.type == PropType::helmet;
        if (!cooling) h.HardReset();
    }
    if (a->IsActive(h) || h.isInCooldown || !h.isAllowed) return false;
    // One board of the stock is used for each board put on.
    player.UseUpgrade(PropType::helmet);
    // Clears the STOP left by an earlier crash; with it still set, Routine would leave its wait at
    // once and play the crash.
    h.Stop(StopFlag::DONT_STOP);
    a->Add(h);
    return true;
}

bool Helmet::AbsorbHit() {
    CharacterAttachmentCollection* a = CharacterAttachmentCollection::OfGame();
    Helmet& h = Instance();
    // Both tests are needed: during the crash Routine still runs, but IsActive is already false,
    // so a second hit is not absorbed.
    if (a == nullptr || !a->IsActive(h) || !h.IsActive) return false;
    // The flag must be set by the time Routine wakes, since the removed timer alone would look
    // like time run out.
    h.Stop(StopFlag::STOP);
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsStumbling()) r->StopStumble();
    GameStats::Instance().RemoveHoverHelmPowerup();
    Game* game = Game::Instance();
    h.OnHitAbsorbed.Invoke(game != nullptr ? game->HitType() : CriticalHitType::None);
    if (game != nullptr && game->HitType() == CriticalHitType::FallIntoWater)
        if (Character* c = Character::Instance()) c->SetFrontToCheckPoint();
    return true;
}

// Gives the first board model of the figure, else the box, which is null until ShowBoard has built
// it.
engine::GameObject* Helmet::BoardModel() const {
    RunnerAttachments* look = RunnerAttachments::Instance();
    if (look != nullptr && !look->Objects(RunnerAttachmentKind::Board).empty())
        return look->Objects(RunnerAttachmentKind::Board).front().Get();
    return board_.Get();
}

// Returns false and leaves the name table untouched when the figure has no board model, or the
// model has no HelmetRendering, or there is no view.
bool Helmet::UseBoardClips() {
    RunnerAttachments* look = RunnerAttachments::Instance();
    if (look == nullptr || look->Objects(RunnerAttachmentKind::Board).empty()) return false;
    engine::GameObject* model = look->Objects(RunnerAttachmentKind::Board).front().Get();
    HelmetRendering* rendering = model != nullptr ? model->GetComponent<HelmetRendering>() : nullptr;
    CharacterRendering* view = CharacterRendering::Instance();
    if (rendering == nullptr || view == nullptr) return false;
    const HelmetRendering::ClipNames names =
        rendering->Initialize(view->animation(), model->GetComponent<engine::Animation>(),
                              defaultAbilityAnimationLists, view->addedAnimClipsNames);
    character::Animations& table =
        character::LiveNameTables(static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
            .animations;
    // Kinds in the pairs' order; a kind the board leaves empty keeps the names it had. The
    // grind landing has no role of its own in the table.
    character::NameList* roles[] = {&table.RUN,       &table.SUPERRUN,   &table.LAND,
                                    &table.JUMP,      &table.HANGTIME,   &table.ROLL,
                                    &table.DODGE_LEFT, &table.DODGE_RIGHT, &table.GRIND,
                                    nullptr,          &table.GET_ON};
    // Remembered so that DropBoardClips writes to this same character's table even if the player
    // has since chosen another.
    boardCharacter_ = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    // Saved before the loop below overwrites these lists in place.
    savedGetOn_ = table.GET_ON;
    savedGrind_ = table.GRIND;
    savedSuperRun_ = table.SUPERRUN;
    // The index is the kind: names[6] replaces DODGE_LEFT, and names[9] meets the null role and is
    // skipped. A kind beyond the eleven roles would read past the array.
    for (size_t k = 0; k < names.size(); ++k)
        if (roles[k] != nullptr && !names[k].empty()) *roles[k] = names[k];
    // The view plays the board's partner of each runner clip on the board.
    view->boardClipOf.clear();
    for (const std::vector<std::string>& kind : names)
        for (const std::string& clip : kind)
            if (const std::string* partner = rendering->PartnerOf(clip))
                view->boardClipOf.emplace(clip, *partner);
    boardClips_ = true;
    return true;
}

void Helmet::DropBoardClips() {
    // End and HardReset both come here when time runs out; the flag makes the second call do
    // nothing, so saved names are put back once.
    if (!boardClips_) return;
    boardClips_ = false;
    character::Animations& table = character::LiveNameTables(boardCharacter_).animations;
    table.GET_ON = savedGetOn_;
    table.GRIND = savedGrind_;
    table.SUPERRUN = savedSuperRun_;
    Game* game = Game::Instance();
    CharacterRendering* view = CharacterRendering::Instance();
    if (view != nullptr) view->ToggleCustomHelmet(nullptr);  // its clip pairs go with it
    // Switches the view back to running only in running mode, after the names are restored; a
    // special section keeps its own animation.
    if (game != nullptr && view != nullptr && game->IsInRunningMode()) view->OnSwitchToRunning();
}
