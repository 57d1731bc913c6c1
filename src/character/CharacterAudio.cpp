/*
 * Turns the runner's events into sounds. Each component subscribes in its Start, and from then on
 * a handler picks a sound from the state of the moment (hooks, outfit, current character) and
 * hands it to the audio player. The movement sounds have fixed names, while the voice lines are
 * drawn from a name table looked up anew for each line. Without an audio player the handlers stay
 * silent. The state hooks are optional, and an unset one counts as "not active".
 */
#include "character/CharacterAudio.h"

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "core/AudioPlayer.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/ScoreBoostEvents.h"

namespace {

// An empty std::function throws when called, so the hook is tested first; a hook nobody installed
// reads as false.
bool Hook(const std::function<bool()>& hook) {
    return hook && hook();
}

}  // namespace

// ---- CharacterAudio ----

void CharacterAudio::Start() {
    Character* runner = GetComponent<Character>();
    character_ = engine::Ref<Character>(runner);
    // Without a runner the movement events are not connected, but the clip table and the two
    // subscriptions below are still set up.
    if (runner != nullptr) {
        RunnerEvents& e = runner->events;
        e.OnChangeTrack.Add([this](OnChangeTrackDirection d) { HandleOnChangeTrack(d); });
        e.OnJump.Add([this] { HandleOnJump(); });
        e.OnRoll.Add([this] { HandleOnRoll(); });
        e.OnLanding.Add([this](engine::Transform* t) { HandleOnLanding(t); });
        e.OnStumble.Add([this](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                               const std::string& name) { HandleOnStumble(t, h, v, name); });
    }
    // Filled even without a runner, because StumbleSound reads it. A kind with no entry here is
    // silent.
    stumbleClips = {{StumbleType::Normal, "vemra_Hr_stumble"},
                    {StumbleType::Bush, "vemra_Hr_stumble_bush"},
                    {StumbleType::Side, "vemra_Hr_stumble_side"}};
    if (Game* game = Game::Instance())
        game->OnTurboHeadstartInput.Add([this] { HandleOnTurboHeadstartInput(); });
    // This event is static and can outlive the component, so the lambda is stored under `this` as
    // its key and OnDestroy can take it out again.
    ScoreBoostEvents::OnScoreBoostActivated.AddKeyed(this,
                                                     [this] { HandleOnScoreBoostActivated(); });
}

void CharacterAudio::OnDestroy() {
    // Must be the key used in Start; otherwise the static event would go on calling a lambda whose
    // `this` is gone.
    ScoreBoostEvents::OnScoreBoostActivated.RemoveKey(this);
}

void CharacterAudio::Play(std::string_view name) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(name, true);
}

void CharacterAudio::HandleOnChangeTrack(OnChangeTrackDirection /*direction*/) {
    // The only handler here that gives a position: the dodge is played where the runner is at this
    // moment, so it goes to the player directly and not through Play.
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    engine::Vector3 at = transform().position();
    audio->PlaySound("vemra_Hr_run_dodge", at);
}

std::string_view CharacterAudio::JumpSound() {
    // Super shoes win over the pick: with them on, this returns before any jump is picked here.
    if (Hook(CharacterHooks::superShoesActive)) return "vemra_Hr_superSneakers_jump";
    // The clip of this very jump decides: the jump pick is made now if no one has made it yet
    // this frame, so the sound and the clip the view plays belong to the same jump.
    character::JumpOfThisFrame(
        character::LiveNameTables(
            static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
            .animations);
    // Read only after JumpOfThisFrame has run; read earlier, the flag could still describe the
    // jump before.
    return Game::IsJump2 ? "sfx_char_jump_rotating" : "vemra_Hr_run_jump";
}

void CharacterAudio::HandleOnJump() {
    Play(JumpSound());
}

void CharacterAudio::HandleOnRoll() {
    // Riding the mine car or during the shark run a roll makes no movement sound.
    if (Hook(CharacterHooks::mineCarRiding) || Hook(CharacterHooks::sharkRunActive)) return;
    Play("vemra_Hr_run_roll");
}

void CharacterAudio::HandleOnLanding(engine::Transform* /*characterTransform*/) {
    Character* runner = character_.Get();
    // A landing that goes straight into a roll is silent. With the runner gone, the test is
    // skipped and the plain landing sound plays.
    if (runner != nullptr && runner->IsRolling()) return;
    const bool onTop = runner != nullptr && runner->IsAboveGround();
    // The helmet's landing sound needs both the helmet and a runner above ground; either one alone
    // gives the plain sound.
    Play(Hook(CharacterHooks::helmetActive) && onTop ? "vemra_Hr_H_land" : "vemra_Hr_landing");
}

bool CharacterAudio::OutfitHasNoDizzy() {
    PlayerInfo& player = PlayerInfo::Instance();
    const int outfit = player.currentThemeIndex();
    if (outfit <= 0) return false;  // the default outfit has no skill
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    // Theme index 0 is the default outfit, so the character's theme data starts at index 1: outfit
    // 3 reads entry 2. The early return above keeps the index from going below 0.
    const ThemeData* theme =
        data->GetThemeData(static_cast<CharacterType>(player.currentCharacter()), outfit - 1);
    return theme != nullptr && theme->m_themeSkill == ThemeSkill::Nodizzy;
}

std::string CharacterAudio::StumbleSound(StumbleType stumbleType) const {
    auto it = stumbleClips.find(stumbleType);
    if (it == stumbleClips.end()) return {};
    // A bush always rustles; the other stumbles are silent for an outfit that never gets dizzy.
    if (stumbleType != StumbleType::Bush && OutfitHasNoDizzy()) return {};
    return it->second;
}

void CharacterAudio::HandleOnStumble(StumbleType stumbleType, StumbleHorizontalHit,
                                     StumbleVerticalHit, const std::string&) {
    // An empty name means silence: the kind has no clip, or the outfit suppresses it.
    const std::string sound = StumbleSound(stumbleType);
    if (!sound.empty()) Play(sound);
}

void CharacterAudio::HandleOnTurboHeadstartInput() {
    Play("vemra_Hr_turboheadstart");
}

void CharacterAudio::HandleOnScoreBoostActivated() {
    Play("vemra_Hr_powerUp");
}

void CharacterAudio::FlypackOnStart(bool isHeadStart) {
    if (!isHeadStart) Play("vemra_Hr_powerUp");
    // The loop starts for a head start too; only the power-up sound before it is left out.
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySound("vemra_Hr_flyPack_mainLOOP", 0.5f, 0.5f, 1.0f);
}

void CharacterAudio::FlypackOnStop() {
    // The loop is stopped by name, so this must stay the same string as in FlypackOnStart.
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopSound("vemra_Hr_flyPack_mainLOOP");
    Play("vemra_Hr_powerDown");
}

// ---- CharacterVoice ----

void CharacterVoice::Start() {
    Character* runner = GetComponent<Character>();
    character_ = engine::Ref<Character>(runner);
    if (runner == nullptr) return;
    RunnerEvents& e = runner->events;
    e.OnChangeTrack.Add([this](OnChangeTrackDirection) { OnChangeTrack(); });
    e.OnJump.Add([this] { OnJump(); });
    // Being hit by a train with the helmet on raises this event instead of OnHitByTrain, and the
    // runner then speaks a jump line.
    e.OnJumpIfHitByTrain.Add([this] { OnJump(); });
    e.OnRoll.Add([this] { OnRoll(); });
    e.OnStumble.Add([this](StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                           const std::string&) { OnStumble(); });
    e.OnHitByTrain.Add([this] { OnHitByTrain(); });
    e.OnFallIntoWater.Add([this] { OnFallIntoWater(); });
    e.OnSpeedUpEndlessStart.Add([this] { OnSpeedupEndlessStart(); });
}

// The role is a pointer to one of the table's lists, so one method serves all roles. The current
// character is read on each call, so after a change of character the next line already comes from
// the new table.
void CharacterVoice::Voice(character::NameList character::AudioSouceNames::*role) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    const character::AudioSouceNames& names =
        character::LiveNameTables(
            static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
            .souceNames;
    if (const std::string* name = character::AudioSouceNames::PickAudioSourceName(&(names.*role)))
        audio->PlayCharModelSound(*name, true);
}

void CharacterVoice::OnChangeTrack() {
    // The mine car has its own lists for lane changes and falls, but no roll line at all (see
    // OnRoll).
    const bool mine = Hook(CharacterHooks::mineCarRiding);
    Voice(mine ? &character::AudioSouceNames::MINECHANGETRACK
               : &character::AudioSouceNames::CHANGETRACK);
}

void CharacterVoice::OnJump() {
    Voice(&character::AudioSouceNames::JUMP);
}

void CharacterVoice::OnRoll() {
    if (!Hook(CharacterHooks::mineCarRiding)) Voice(&character::AudioSouceNames::ROLL);
}

void CharacterVoice::OnStumble() {
    Voice(&character::AudioSouceNames::STUMBLE);
}

void CharacterVoice::OnHitByTrain() {
    Voice(&character::AudioSouceNames::HITOVER);
}

void CharacterVoice::OnFallIntoWater() {
    const bool mine = Hook(CharacterHooks::mineCarRiding);
    Voice(mine ? &character::AudioSouceNames::MINEFALL : &character::AudioSouceNames::FALL);
}

void CharacterVoice::OnSpeedupEndlessStart() {
    // No sprint line is spoken while the curved runway is active.
    if (!Hook(CharacterHooks::curvedRunwayActive)) Voice(&character::AudioSouceNames::SPRINTNORMAL);
}
