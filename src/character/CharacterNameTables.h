// The runner's clip-name and voice sound-name tables, and each character's clip and sound data.
//
// The runner's view asks for a role (run, jump, stumble to the left corner, ...) and gets a name
// that the model's animation component or the audio player plays. Three kinds of record:
// - `Animations`: the live clip-name table, one list of clip names per animation role, with a
//   random pick per role (the jump's pick never repeats the previous jump's clip).
// - `AudioSouceNames`: the live voice sound-name table, one list of sound names per voice role.
// - The clip-list records (`AnimationClipLists` for plain running, `JetpackClips`, ...,
//   `WaterBoardClips` for each special run) and `AudioSourceInfos`, the voice sounds: the clip
//   data a character's model carries, from which the live tables are filled.
//
// `CharacterClipData(character)` is that data for each character, and `LiveNameTables(character)`
// the process-wide live tables made from it, which the view, the sound driver and the model part
// that rewrites them at each mode change all share by reference. Records hold clip names: a
// clip is registered with an animation component once and played by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/SharedEnums.h"

namespace character {

using NameList = std::vector<std::string>;

// ---- the live clip-name table ----

// role member, default names, accessor (the accessor picks at random from the list).
#define CHARACTER_ANIMATION_ROLES(X)                                           \
    X(RUN, ({"Run1"}), Run)                                                    \
    X(BACKRUN, ({"run_Rotation"}), BackRun)                                    \
    X(SUPERRUN, ({"run"}), SuperRun)                                           \
    X(START_WALLRUN_LEFT, ({"startWallRun"}), StartWallRunLeft)                \
    X(WALLRUN_LEFT, ({"wallRun"}), WallRunLeft)                                \
    X(END_WALLRUN_LEFT, ({"endWallRun"}), EndWallRunLeft)                      \
    X(START_WALLRUN_RIGHT, ({"startWallRun"}), StartWallRunRight)              \
    X(WALLRUN_RIGHT, ({"wallRun"}), WallRunRight)                              \
    X(END_WALLRUN_RIGHT, ({"endWallRun"}), EndWallRunRight)                    \
    X(LAND, ({"landing"}), Land)                                               \
    X(JUMP, ({"jump", "jump2", "jump_salto"}), JumpList)                       \
    X(HANGTIME, ({"hangtime"}), Hangtime)                                      \
    X(ROLL, ({"roll"}), Roll)                                                  \
    X(DODGE_LEFT, ({"dodgeLeft"}), DodgeLeft)                                  \
    X(DODGE_RIGHT, ({"dodgeRight"}), DodgeRight)                               \
    X(TURBO_HEADSTART, ({"dodgeRight"}), TurboHeadstart)                       \
    X(HIT_MID, ({"hitMid"}), HitMid)                                           \
    X(HIT_UPPER, ({"hitUpper"}), HitUpper)                                     \
    X(HIT_LOWER, ({"hitLower"}), HitLower)                                     \
    X(HIT_MOVING, ({"hitMoving"}), HitMoving)                                  \
    X(FALLWATER, ({"intoWater"}), FallWater)                                   \
    X(STUMBLE_MIX, ({"stumble"}), StumbleMix)                                  \
    X(STUMBLE_LEFT_SIDE, ({"stumbleLeftSide"}), StumbleLeftSide)               \
    X(STUMBLE_RIGHT_SIDE, ({"stumbleRightSide"}), StumbleRightSide)            \
    X(STUMBLE_LEFT_CORNER, ({"stumbleLeftCorner"}), StumbleLeftCorner)         \
    X(STUMBLE_RIGHT_CORNER, ({"stumbleRightCorner"}), StumbleRightCorner)      \
    X(Intro, ({"Show_idle1"}), IntroClip)                                      \
    X(JetpackLanding, ({"Prop_Jetpack_Landing"}), JetpackLandingClip)          \
    X(GetCardBag, ({""}), GetCardBagAni)                                       \
    X(GetFoodBasket, ({""}), GetFoodBasketAni)                                 \
    X(GRIND, ({"run"}), Grind)                                                 \
    X(GET_ON, ({"run"}), GetOn)                                                \
    X(STUMBLE, ({"stumble"}), Stumble)                                         \
    X(STUMBLE_Death, ({"stumble"}), StumbleDeath)                              \
    X(CURVEDRUN, ({""}), CurvedRun)                                            \
    X(CURVEDJUMP, ({""}), CurvedJump)                                          \
    X(CURVEDFLY, ({""}), CurvedFly)                                            \
    X(CURVEDLAND, ({""}), CurvedLand)                                          \
    X(CURVEDHANGTIME, ({""}), CurvedHangTime)                                  \
    X(CURVEDFLYTOHANG, ({""}), CurvedFlyToHang)                                \
    X(CURVEDROLL, ({""}), CurvedRoll)                                          \
    X(CURVEDSPRINT, ({""}), CurvedSprint)                                      \
    X(CURVEDROLLTORUN, ({""}), CurvedRollToRun)                                \
    X(SLINGMOXING, ({""}), SlingMoxing)                                        \
    X(SPEEDUPENDLESS, ({""}), SpeedUpEndless)                                  \
    X(SPEEDDOWNENDLESS, ({""}), SpeedDownEndless)                              \
    X(FALLING, ({""}), Falling)                                                \
    X(FALLINGLANDING, ({""}), FallingLanding)                                  \
    X(MINEFALLING, ({""}), MineFalling)                                        \
    X(SHARKSTART, ({""}), SharkStart)                                          \
    X(SHARKEND, ({""}), SharkEnd)                                              \
    X(SHARKEXIT, ({""}), SharkExit)                                            \
    X(UFOSTART, ({""}), UFOStart)                                              \
    X(UFOATTACK, ({""}), UFOAttack)                                            \
    X(DEATHFIRE, ({""}), DeathFire)                                            \
    X(FLYUP, ({""}), FlyUp)                                                    \
    X(FLYDOWN, ({""}), FlyDown)

#define CHARACTER_DEFAULTS_UNWRAP(...) __VA_ARGS__

struct Animations {
#define CHARACTER_ANIMATION_MEMBER(role, defaults, accessor) \
    NameList role = NameList CHARACTER_DEFAULTS_UNWRAP defaults;
    CHARACTER_ANIMATION_ROLES(CHARACTER_ANIMATION_MEMBER)
#undef CHARACTER_ANIMATION_MEMBER
    // The clip a board or raft plays when its model lacks the one asked for (no default).
    std::string DEFAULT_ANIMATION;

    // One name of the list, drawn uniformly; the empty name for an empty list.
    // One of the names, as the table holds it (an empty name when the table is empty).
    static const std::string& GetRandomAnimationName(const NameList& names);
    // The jump pick: never the previous jump's index when the list has more than one name
    // (the index is process-wide, `OldJumpId`); tells the run controller whether the rotating
    // jump "Jump2" was chosen (`Game::IsJump2`).
    static std::string GetRandomAnimationNameOnlyJump(const NameList& names);
    // A matching board jump and hang-time pair (a warning when the lists differ in length).
    static std::vector<std::string> GetRandomHoverJumps(const NameList& helmetJump,
                                                        const NameList& helmetHangtime);

#define CHARACTER_ANIMATION_ACCESSOR(role, defaults, accessor) \
    std::string accessor() const { return GetRandomAnimationName(role); }
    CHARACTER_ANIMATION_ROLES(CHARACTER_ANIMATION_ACCESSOR)
#undef CHARACTER_ANIMATION_ACCESSOR
    std::string Jump() const { return GetRandomAnimationNameOnlyJump(JUMP); }

    // Every role in declaration order with its list (tables, tests).
    std::vector<std::pair<std::string_view, const NameList*>> Roles() const;
    const NameList* Role(std::string_view role) const;
};

// The last jump clip's index of the jump pick; -1 until the first jump of the process.
inline int OldJumpId = -1;

// Every pick of these tables draws from a generator of its own: answering the runner with a
// clip or a voice never shifts the game's random draws (the track, the pickups, the rewards),
// so a seeded play plays the same with or without the view. Seeded once per process; tests
// may reseed it.
void SeedNamePicks(uint32_t seed);
// An index in [0, count); 0 for count 1 or less.
int PickIndex(int count);

// ---- the live voice sound-name table ----

// role member, accessor, the AudioSourceInfos list it is filled from.
#define CHARACTER_VOICE_ROLES(X)                       \
    X(STUMBLE, Stumble, stumble)                       \
    X(FALL, Fall, fall)                                \
    X(FLY, Fly, fly)                                   \
    X(HITOVER, HitOver, hitOver)                       \
    X(HAPPYPICK, HappyPick, happyPick)                 \
    X(CHANGETRACK, ChangeTrack, changeTrack)           \
    X(ROLL, Roll, roll)                                \
    X(JUMP, Jump, jump)                                \
    X(SPRINTNORMAL, SprintNormal, sprintNormal)        \
    X(SPRINTLOOPBACK, SprintLoop, sprintLoopBack)      \
    X(SPRINTSPIRAL, SprintSpiral, sprintSpiral)        \
    X(SPRINTTOWER, SprintTower, sprintTower)           \
    X(MINECHANGETRACK, MineChangeTrack, mineChangeTrack) \
    X(MINEFALL, MineFall, mineFall)                    \
    X(HITBOOM, HitBoom, hitBoom)

struct AudioSouceNames {
#define CHARACTER_VOICE_MEMBER(role, accessor, info) NameList role = NameList{""};
    CHARACTER_VOICE_ROLES(CHARACTER_VOICE_MEMBER)
#undef CHARACTER_VOICE_MEMBER

    // Nothing for a missing or empty list, else one name drawn uniformly.
    static std::optional<std::string> GetRandomAudioSourceName(const NameList* names);
    // The same draw, handing back the table's own name (no copy; null when there is none).
    static const std::string* PickAudioSourceName(const NameList* names);
#define CHARACTER_VOICE_ACCESSOR(role, accessor, info) \
    std::optional<std::string> accessor() const { return GetRandomAudioSourceName(&role); }
    CHARACTER_VOICE_ROLES(CHARACTER_VOICE_ACCESSOR)
#undef CHARACTER_VOICE_ACCESSOR

    std::vector<std::pair<std::string_view, const NameList*>> Roles() const;
};

// ---- a character's clip data ----

// A list of clips with its name accessor: the names once, cached at the first request (later
// changes of the clips do not reach the cache, which every caller shares).
struct ClipList {
    NameList clips;
    const NameList& Names() const;

private:
    mutable std::optional<NameList> names_;
};

#define CHARACTER_CLIPS_MEMBER(name) ClipList name;
#define CHARACTER_CLIPS_ROLE(name) {#name, &name},
#define CHARACTER_CLIP_RECORD(Record, LIST)                                         \
    struct Record {                                                                 \
        LIST(CHARACTER_CLIPS_MEMBER)                                                \
        std::vector<std::pair<std::string_view, const ClipList*>> Roles() const {   \
            return {LIST(CHARACTER_CLIPS_ROLE)};                                    \
        }                                                                           \
    };

#define ANIMATION_CLIP_LISTS(X)                                                               \
    X(run) X(backRun) X(superRun) X(jump) X(hangtime) X(landing) X(dodgeLeft) X(dodgeRight)   \
    X(roll) X(hitMid) X(hitUpper) X(hitLower) X(hitMoving) X(fallWater) X(stumble)            \
    X(stumbleMix) X(stumbleDeath) X(stumbleLeftSide) X(stumbleRightSide) X(stumbleLeftCorner) \
    X(stumbleRightCorner) X(Intro) X(GetCardBag) X(GetFoodBasket) X(curvedRun) X(curvedJump)  \
    X(curvedFly) X(curvedLanding) X(curvedHangtime) X(curvedFlyToHang) X(curvedRoll)          \
    X(curvedSprint) X(curvedRollToRun) X(speedUpEndless) X(speedDownEndless) X(deathFire)     \
    X(attackUfo)
#define JETPACK_CLIPS(X) X(run) X(flyUp) X(flyDown) X(dodgeLeft) X(dodgeRight) X(jetpackLanding)
#define MINE_CAR_RUN_CLIPS(X)                                                                 \
    X(run) X(jump) X(hangtime) X(roll) X(landing) X(dodgeLeft) X(dodgeRight) X(stumble)       \
    X(stumbleLeftSide) X(stumbleRightSide) X(stumbleLeftCorner) X(stumbleRightCorner)         \
    X(stumbleDeath) X(hitMid) X(hitUpper) X(hitLower) X(hitMoving) X(speedUpEndLess)          \
    X(mineFallWater)
#define SHARK_RUN_CLIPS(X)                                                                    \
    X(run) X(jump) X(hangtime) X(roll) X(landing) X(dodgeLeft) X(dodgeRight) X(sharkStart)    \
    X(sharkExit) X(sharkEnd) X(hitMid) X(hitUpper) X(hitLower) X(hitMoving)                   \
    X(stumbleLeftCorner) X(stumbleRightCorner) X(stumbleDeath) X(stumbleMix)
#define FALLING_RUN_CLIPS(X)                                                                  \
    X(falling) X(fallingLanding) X(run) X(jump) X(hangtime) X(roll) X(landing) X(dodgeLeft)   \
    X(dodgeRight) X(stumble) X(stumbleLeftSide) X(stumbleRightSide) X(stumbleLeftCorner)      \
    X(stumbleRightCorner) X(stumbleDeath)
#define SLING_RUN_CLIPS(X) X(run) X(slingmoxing) X(hangtime) X(dodgeLeft) X(dodgeRight)
#define MINE_BOUND_JUMP_CLIPS(X) X(run) X(hangtime) X(dodgeLeft) X(dodgeRight)
#define POGOSTICK_CLIPS(X) X(run) X(hangtime) X(dodgeLeft) X(dodgeRight)
#define UFO_RUN_CLIPS(X) X(run) X(ufoStart)
#define SUPER_SNEAKS_CLIPS(X) X(run)
#define WATER_BOARD_CLIPS(X) X(run)
#define AUDIO_SOURCE_INFOS(X)                                                             \
    X(stumble) X(fall) X(fly) X(hitOver) X(happyPick) X(changeTrack) X(roll) X(jump)      \
    X(sprintNormal) X(sprintLoopBack) X(sprintSpiral) X(sprintTower) X(mineChangeTrack)   \
    X(mineFall) X(hitBoom)

CHARACTER_CLIP_RECORD(AnimationClipLists, ANIMATION_CLIP_LISTS)
CHARACTER_CLIP_RECORD(JetpackClips, JETPACK_CLIPS)
CHARACTER_CLIP_RECORD(MineCarRunClips, MINE_CAR_RUN_CLIPS)
CHARACTER_CLIP_RECORD(SharkRunClips, SHARK_RUN_CLIPS)
CHARACTER_CLIP_RECORD(FallingRunClips, FALLING_RUN_CLIPS)
CHARACTER_CLIP_RECORD(SlingRunClips, SLING_RUN_CLIPS)
CHARACTER_CLIP_RECORD(MineBoundJumpClips, MINE_BOUND_JUMP_CLIPS)
CHARACTER_CLIP_RECORD(PogostickClips, POGOSTICK_CLIPS)
CHARACTER_CLIP_RECORD(UFORunClips, UFO_RUN_CLIPS)
CHARACTER_CLIP_RECORD(SuperSneaksClips, SUPER_SNEAKS_CLIPS)
CHARACTER_CLIP_RECORD(WaterBoardClips, WATER_BOARD_CLIPS)
// The voice sounds, one list of sound clips per voice role.
CHARACTER_CLIP_RECORD(AudioSourceInfos, AUDIO_SOURCE_INFOS)

// The modes whose clips differ from plain running.
#define CHARACTER_CLIP_MODE(X)                                                            \
    X(Running, 0) X(Jetpack, 1) X(MineCar, 2) X(SharkRun, 3) X(FallingRun, 4) X(SlingRun, 5) \
    X(MineBoundJump, 6) X(Pogostick, 7) X(UFORun, 8) X(SuperSneaks, 9) X(WaterBoard, 10)

// Everything a character's model carries: its clips for plain running and each special run,
// and its voice sounds.
struct CharacterClips {
    CharacterType character = CharacterType::None;
    AnimationClipLists running;
    JetpackClips jetpack;
    MineCarRunClips mineCar;
    SharkRunClips sharkRun;
    FallingRunClips fallingRun;
    SlingRunClips slingRun;
    MineBoundJumpClips mineBoundJump;
    PogostickClips pogostick;
    UFORunClips ufoRun;
    SuperSneaksClips superSneaks;
    WaterBoardClips waterBoard;
    AudioSourceInfos voices;

    // Every clip list of one mode by its name ("Running": the plain-running lists).
    std::vector<std::pair<std::string_view, const ClipList*>> Mode(std::string_view mode) const;
    static const std::vector<std::string_view>& ModeNames();
    // Every clip name of every mode, once each, sorted (what the model registers).
    NameList AllClipNames() const;
    // Every voice sound name, once each, sorted.
    NameList AllSoundNames() const;
};

// The data of a playable character; `None` (or an unknown value) gets the first character's,
// with one log line.
const CharacterClips& CharacterClipData(CharacterType character);
// The playable characters, in order.
const std::vector<CharacterType>& PlayableCharacters();

// The live tables of a character, filled from its data at the first request and shared from
// then on: the view and the sound driver read them, the model part rewrites their entries at
// each mode change.
struct NameTables {
    Animations animations;
    AudioSouceNames souceNames;
};
NameTables& LiveNameTables(CharacterType character);
// Fills a fresh pair of tables from a character's data: every animation role that plain
// running's clips name, and every voice role.
NameTables MakeNameTables(const CharacterClips& data);

// ---- the mode switches ----
// Each rewrites the roles of `a` that its mode plays differently, from the character's clip data
// `d`; a role it does not write keeps the names the mode before gave it, so only the return to
// running restores the plain stumbles, hits and dodges.
//
// Back to running: `runID` 1 runs with the super shoes' run clips, 2 with the water board's,
// anything else with plain running's.
void SwitchToRunning(Animations& a, const CharacterClips& d, int runID);
void SwitchToFlypack(Animations& a, const CharacterClips& d);
// The jet pack's landing clip (written only when the landing comes).
void SwitchToFlypackLanding(Animations& a, const CharacterClips& d);
void SwitchToPogostickJump(Animations& a, const CharacterClips& d);
void SwitchToMineBoundJump(Animations& a, const CharacterClips& d);
void SwitchToSlingRun(Animations& a, const CharacterClips& d);
void SwitchToFallingRun(Animations& a, const CharacterClips& d);
void SwitchToSharkRun(Animations& a, const CharacterClips& d);
void SwitchToMineCarRun(Animations& a, const CharacterClips& d);
void SwitchToUFORun(Animations& a, const CharacterClips& d);
void SwitchToWaterBoard(Animations& a, const CharacterClips& d);

// The jump clip of the jump being made: the first call of a frame makes the jump pick, later
// calls in the same frame give the same clip. Whoever answers a jump first (the sound driver or
// the view) therefore sees the clip and the rotating-jump flag of this jump, not the last one.
const std::string& JumpOfThisFrame(const Animations& animations);

}  // namespace character
