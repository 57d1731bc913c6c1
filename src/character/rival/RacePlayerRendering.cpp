/*
 * Gives the rival its figure and turns its movement events into clips, a run effect and a shadow.
 * `Initialize` finds or builds the model, binds a character's animation and clip table, then
 * subscribes to the player and the game. Handlers draw a clip name from the table and pass it to
 * `Fade` or `Queue`, which ignore an empty name or a missing animation. A roll differs from the
 * other moves: a routine follows its clip and tells the player when the roll is over.
 */
#include "character/rival/RacePlayerRendering.h"

#include <algorithm>

#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/rival/BasePlayer.h"
#include "character/rival/RacePlayer.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/CharacterController.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "run/Game.h"

void RacePlayerRendering::Reflect(engine::FieldList<RacePlayerRendering>& f) {
    f("modelTemplate", &RacePlayerRendering::modelTemplate)(
        "runEffect", &RacePlayerRendering::runEffect)("shadow", &RacePlayerRendering::shadow)(
        "rivalCharacter", &RacePlayerRendering::rivalCharacter);
}

void RacePlayerRendering::Awake() {
    EnsureModel();
}

// A model already among the children wins over the template. `Awake` and `Initialize` both call
// this, and the first check makes the second call free once a model is bound. After a failure
// `characterModel` stays null, so a later call tries again.
void RacePlayerRendering::EnsureModel() {
    if (characterModel != nullptr) return;
    characterModel = GetComponentInChildren<CharacterModel>(true);
    if (characterModel != nullptr || modelTemplate.empty()) return;
    engine::GameObject* made = engine::Instantiate(modelTemplate, &transform());
    CharacterModel* m = made != nullptr ? made->GetComponent<CharacterModel>() : nullptr;
    if (m == nullptr) {
        GlobalInit::LogError("RacePlayerRendering: the model '" + modelTemplate +
                             "' is missing or has no CharacterModel; the rival has no figure");
        return;
    }
    made->SetName("CharacterModel");
    made->transform().SetLocalPosition({0, 0, 0});
    characterModel = m;
}

// The model must be in place before the character is bound, since `ChangeEnemyCharacterShow`
// returns at once without one. The flag at the top keeps a repeated call from rebinding the
// figure.
void RacePlayerRendering::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    EnsureModel();
    player = GetComponent<BasePlayer>();
    // The plain pointers serve the handlers; the `Ref` copies are for `Unsubscribe`, which may run
    // after the player or the game is gone and must be able to tell.
    playerRef_ = engine::Ref<BasePlayer>(player);
    // The enemy figure is bound here just for a `RacePlayer`; another kind of `BasePlayer` needs
    // its character bound by a separate call.
    if (dynamic_cast<RacePlayer*>(player) != nullptr) ChangeEnemyCharacterShow(rivalCharacter, 0);
    game = Game::Instance();
    gameRef_ = engine::Ref<Game>(game);
    if (game != nullptr) game->OnIntroRun.AddKeyed(this, [this] { OnIntroRun(); });
    characterController = GetComponent<engine::CharacterController>();
    if (player != nullptr) {
        player->OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection d) { OnChangeTrack(d); });
        player->OnLanding.AddKeyed(this, [this](engine::Transform* t) { OnLanding(t); });
        player->OnJump.AddKeyed(this, [this] { OnJump(); });
        player->OnRoll.AddKeyed(this, [this] {
            // A second roll during the first stops the old routine before it reaches
            // `EndRollAnim`, so the old one cannot end the new roll early. No routine is started
            // on an inactive or disabled component.
            if (roll_) StopRoutine(roll_);
            roll_ = isActiveAndEnabled() ? StartRoutine(OnRollPlayAnimation()) : engine::RoutineHandle();
        });
        player->OnHangtime.AddKeyed(this, [this] { OnHangtime(); });
        // The shadow shows while the player is grounded and disappears in the air.
        player->IsGrounded.OnChange.AddKeyed(this, [this](bool g) {
            if (engine::Renderer* r = shadow.Get()) r->SetEnabled(g);
        });
    }
}

// The handlers capture `this`, so they have to be gone before this component is. Each was added
// with `this` as its key, and the same key removes it.
void RacePlayerRendering::Unsubscribe() {
    if (Game* g = gameRef_.Get()) g->OnIntroRun.RemoveKey(this);
    if (BasePlayer* p = playerRef_.Get()) {
        p->OnChangeTrack.RemoveKey(this);
        p->OnLanding.RemoveKey(this);
        p->OnJump.RemoveKey(this);
        p->OnRoll.RemoveKey(this);
        p->OnHangtime.RemoveKey(this);
        p->IsGrounded.OnChange.RemoveKey(this);
    }
}

void RacePlayerRendering::OnDestroy() {
    Unsubscribe();
}

// Rebinding swaps the animation and the table together, since the clip names in one have to exist
// in the other. A null table is accepted: the handlers that need it return early.
void RacePlayerRendering::ChangeCharacterType(engine::Animation* animation,
                                              character::Animations* table,
                                              character::AudioSouceNames* /*sourceNames*/,
                                              ChangeCharModel* charModel) {
    characterAnimation = animation;
    animations = table;
    changeCharModel = charModel;
    WarnEmptyGroups();
}

void RacePlayerRendering::WarnEmptyGroups() {
    // A group without a clip plays nothing for its move (the draw gives the empty name). Said
    // once, not again while the bound groups stay the same (a model bound again, each run).
    if (animations == nullptr) return;
    const std::pair<const char*, const character::NameList*> groups[] = {
        {"Run", &animations->RUN},           {"Jump", &animations->JUMP},
        {"Land", &animations->LAND},         {"Roll", &animations->ROLL},
        {"Hangtime", &animations->HANGTIME}, {"DodgeLeft", &animations->DODGE_LEFT},
        {"DodgeRight", &animations->DODGE_RIGHT}};
    std::string empty;
    for (const auto& [name, list] : groups) {
        // `all_of` is true for a list with no entries, so that counts as empty too. A list of ""
        // and "run1" does not, though a draw from it may still give the empty name.
        const bool none = std::all_of(list->begin(), list->end(),
                                      [](const std::string& clip) { return clip.empty(); });
        if (none) empty += (empty.empty() ? "" : ", ") + std::string(name);
    }
    // The joined names, such as "Jump, Roll", are compared with the last result. A complete table
    // stores the empty text without logging, so a group that turns up empty later is reported
    // again.
    if (empty == warnedGroups_) return;
    warnedGroups_ = empty;
    if (!empty.empty())
        GlobalInit::LogError("RacePlayerRendering: the rival's clip groups " + empty +
                             " are empty; those moves play no clip");
}

void RacePlayerRendering::ChangeEnemyCharacterShow(int characterType, int themeIndex) {
    if (characterModel == nullptr) return;
    characterModel->ChangeCharacterOfEnemy(characterType, themeIndex);
    // The figure just bound as the rival's hands its animation and table over.
    if (ChangeCharModel* part =
            characterModel->ModelPartOf(static_cast<CharacterType>(characterType)))
        ChangeCharacterType(part->characterAnimation(), part->animations(), part->souceNames(),
                            part);
}

void RacePlayerRendering::ChangeRaceCharacterShow(CharacterType characterType, int themeIndex) {
    if (characterModel == nullptr) return;
    characterModel->ChangeCharacterOfRace(static_cast<int>(characterType), themeIndex);
    if (ChangeCharModel* part = characterModel->ModelPartOf(characterType))
        ChangeCharacterType(part->characterAnimation(), part->animations(), part->souceNames(),
                            part);
}

// An empty name leaves the current clip playing. `lastClip_` records clips started here, not those
// added through `Queue`.
void RacePlayerRendering::Fade(const std::string& clip, float seconds) {
    if (characterAnimation == nullptr || clip.empty()) return;
    characterAnimation->CrossFade(clip, seconds);
    lastClip_ = clip;
}

void RacePlayerRendering::Queue(const std::string& clip, float seconds) {
    if (characterAnimation == nullptr || clip.empty()) return;
    characterAnimation->CrossFadeQueued(clip, seconds);
}

// Scales playback to the game's pace: a normalized speed of 1.2 plays the clip 1.2 times as fast.
// Without a game the clip runs at 1.
void RacePlayerRendering::SpeedMatch(const std::string& clip) {
    if (characterAnimation == nullptr || clip.empty()) return;
    if (engine::AnimationState* s = characterAnimation->GetState(clip))
        s->speed = game != nullptr ? game->NormalizedGameSpeed() : 1.0f;
}

void RacePlayerRendering::OnJump() {
    if (animations == nullptr) return;
    jumpAnimation = animations->Jump();
    Fade(jumpAnimation, 0.15f);
    // The run effect stops for the jump, and `OnLanding` starts it again.
    if (engine::ParticleSystem* e = runEffect.Get(); e != nullptr && e->isPlaying()) e->Stop();
}

void RacePlayerRendering::OnLanding(engine::Transform* /*characterTransform*/) {
    if (animations == nullptr) return;
    // The name is drawn once and reused, so the clip whose speed is matched is the same one that
    // gets queued; a second draw could give another.
    const std::string run = animations->Run();
    SpeedMatch(run);
    // A landing in mid-roll leaves the roll clip alone, because the roll routine has already
    // queued a run clip behind it.
    if (player == nullptr || !player->IsRolling()) {
        Fade(animations->Land(), 0.05f);
        Queue(run, 0.1f);
    }
    if (engine::ParticleSystem* e = runEffect.Get(); e != nullptr && !e->isPlaying()) e->Play();
}

void RacePlayerRendering::OnHangtime() {
    if (animations == nullptr) return;
    // A roll in progress keeps its clip here as well.
    if (player == nullptr || !player->IsRolling()) Fade(animations->Hangtime(), 0.3f);
}

void RacePlayerRendering::OnIntroRun() {
    if (characterModel != nullptr) characterModel->transform().SetLocalPosition({0, 0, 0});
    if (characterAnimation != nullptr) characterAnimation->Stop();
    if (animations != nullptr) Fade(animations->Run(), 0.1f);
}

void RacePlayerRendering::OnChangeTrack(OnChangeTrackDirection direction) {
    if (animations == nullptr || characterController == nullptr ||
        !characterController->isGrounded())
        return;
    const std::string dodge =
        direction == OnChangeTrackDirection::Right ? animations->DodgeRight() : animations->DodgeLeft();
    SpeedMatch(dodge);
    Fade(dodge, 0.02f);
    if (player == nullptr || !player->IsJumping()) {
        const std::string run = animations->Run();
        SpeedMatch(run);
        Queue(run, 0.4f);
    }
}

// Run is the fallback clip: a fall, a jump or a roll keeps its own. In the air the clip's speed is
// still matched, but no fade starts.
void RacePlayerRendering::OnRun() {
    if (animations == nullptr || player == nullptr) return;
    if (player->IsFalling() || player->IsJumping() || player->IsRolling()) return;
    const std::string run = animations->Run();
    SpeedMatch(run);
    if (characterController != nullptr && characterController->isGrounded()) Fade(run, 0.3f);
}

// Squeezes the controller to height 4 for the length of the roll and queues the run clip behind
// it. The run clip is speed-matched and the roll clip is not; the end time comes from the roll
// clip's unscaled length.
engine::Routine RacePlayerRendering::OnRollPlayAnimation() {
    isRolling = true;
    if (characterController != nullptr) characterController->height = 4;
    const std::string roll = animations != nullptr ? animations->Roll() : std::string();
    const std::string run = animations != nullptr ? animations->Run() : std::string();
    SpeedMatch(run);
    Fade(roll, 0.1f);
    Queue(run, 0.1f);
    const engine::AnimationClip* clip =
        characterAnimation != nullptr && !roll.empty() ? characterAnimation->GetClip(roll) : nullptr;
    const double end = engine::Time::time() + (clip != nullptr ? clip->length() : 0.0f);
    for (;;) {
        engine::AnimationState* state =
            characterAnimation != nullptr && !roll.empty() ? characterAnimation->GetState(roll)
                                                           : nullptr;
        // Four things end the roll: its time is up, it has no animation state, the state was
        // disabled, or `isRolling` was cleared from outside. A 0.8 second clip begun at 12.0 ends
        // on the first frame at or after 12.8. Without a roll clip the first pass ends it, so the
        // controller does not stay squeezed.
        if (engine::Time::time() >= end || state == nullptr || !state->enabled || !isRolling) {
            EndRollAnim();
            // Emptied so that the next roll does not try to stop a routine that has finished.
            roll_ = engine::RoutineHandle();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Clearing `isRolling` also makes a roll routine still waiting finish on its next step. Height 9
// is a fixed value, not one saved before the roll, so it has to change along with the controller's
// standing height.
void RacePlayerRendering::EndRollAnim() {
    isRolling = false;
    if (player != nullptr) player->EndRoll();
    if (characterController != nullptr) characterController->height = 9;
}
