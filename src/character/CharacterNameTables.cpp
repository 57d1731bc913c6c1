/*
 * Holds each character's animation clip and sound names, and turns them into the name tables from
 * which a clip or sound is drawn at random. The clip data is built once per character from a
 * shared naming pattern plus a few exceptions, and CharacterClipData hands it out. MakeNameTables
 * copies it into a table set for plain running, and LiveNameTables keeps one such set per
 * character for the whole program. The SwitchTo functions then overwrite roles in an Animations
 * table when a run mode starts, and SwitchToRunning puts the shared roles back. All picks draw
 * from one random generator, so the order of calls decides which names come out.
 */
#include "character/CharacterNameTables.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include "core/GlobalInit.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "run/Game.h"

namespace character {

// ---- picks ----

namespace {

// Built on first use with a fixed seed, so each program start repeats the same sequence of draws
// until SeedNamePicks is called. Clips and voices share it: an extra voice pick shifts every later
// clip pick.
std::mt19937& PickGenerator() {
    static std::mt19937 generator(20240611u);
    return generator;
}

}  // namespace

// Restarts the sequence only. OldJumpId is left alone, so the first jump after seeding can still
// depend on the jump before it.
void SeedNamePicks(uint32_t seed) {
    PickGenerator().seed(seed);
}

// Returns an index from 0 to count - 1, each equally likely; a count of 3 gives 0, 1 or 2. With
// one entry or none it returns 0 without drawing, so single-clip lists don't advance the
// generator. For a count of 0 that index is not valid, so callers must check for an empty list
// first.
int PickIndex(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(PickGenerator());
}

// ---- Animations ----

const std::string& Animations::GetRandomAnimationName(const NameList& names) {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    // In the other case the reference points into the caller's list and lasts only as long as that
    // list stays unchanged.
    static const std::string kNone;
    if (names.empty()) return kNone;
    return names[static_cast<size_t>(PickIndex(static_cast<int>(names.size())))];
}

// Picks a jump clip at a different position from the last one. With three clips and OldJumpId at
// 1, a draw of 1 is thrown away and repeated until it gives 0 or 2. An empty list returns an empty
// name and leaves both OldJumpId and Game::IsJump2 as they were.
std::string Animations::GetRandomAnimationNameOnlyJump(const NameList& names) {
    if (names.empty()) return {};
    const int count = static_cast<int>(names.size());
    int index = PickIndex(count);
    // With a single clip the index is always 0, so without this check the loop would never end
    // once OldJumpId is 0.
    if (count > 1)
        while (index == OldJumpId) index = PickIndex(count);
    // The position is remembered, not the name: after a mode switch replaces the list, the same
    // position is still avoided even though it may hold another clip.
    OldJumpId = index;
    const std::string& chosen = names[static_cast<size_t>(index)];
    // Only the exact name of the rotating jump counts (its sound differs).
    Game::IsJump2 = chosen == "Jump2";
    return chosen;
}

// Returns a jump clip and the hang-time clip that belongs to it, always as two elements. One index
// serves both lists, since entry n of one is meant to follow entry n of the other.
std::vector<std::string> Animations::GetRandomHoverJumps(const NameList& helmetJump,
                                                         const NameList& helmetHangtime) {
    if (helmetJump.size() != helmetHangtime.size())
        GlobalInit::LogWarning("helmetJump.Length (" + std::to_string(helmetJump.size()) +
                               ") != (" + std::to_string(helmetHangtime.size()) +
                               ") helmetHangtime.Length");
    // Lists of unequal length are still usable up to the shorter one: with 3 jumps and 2
    // hang-times the index is 0 or 1, and the third jump is never chosen. If either is empty, two
    // empty names come back, so a caller may read both elements without checking the size.
    const size_t shorter = std::min(helmetJump.size(), helmetHangtime.size());
    if (shorter == 0) return {std::string(), std::string()};
    const auto index = static_cast<size_t>(PickIndex(static_cast<int>(shorter)));
    return {helmetJump[index], helmetHangtime[index]};
}

// Pairs each role's name, spelled as the member is, with a pointer to that member. The pointers
// are into this object, so they must not outlive it, and they show whatever the last mode switch
// wrote.
std::vector<std::pair<std::string_view, const NameList*>> Animations::Roles() const {
#define CHARACTER_ANIMATION_ROLE(role, defaults, accessor) {#role, &role},
    return {CHARACTER_ANIMATION_ROLES(CHARACTER_ANIMATION_ROLE)};
#undef CHARACTER_ANIMATION_ROLE
}

// Matches the exact, case-sensitive member name; an unknown role gives nullptr, which the caller
// must check.
const NameList* Animations::Role(std::string_view role) const {
    for (const auto& [name, list] : Roles())
        if (name == role) return list;
    return nullptr;
}

// ---- AudioSouceNames ----

std::optional<std::string> AudioSouceNames::GetRandomAudioSourceName(const NameList* names) {
    // Copies the name, so the result stays valid after the list is rewritten, unlike the pointer
    // from PickAudioSourceName.
    if (const std::string* name = PickAudioSourceName(names)) return *name;
    return std::nullopt;
}

// A null list and an empty list both mean there is no sound to play, and both give nullptr.
// Otherwise the pointer leads into the caller's own list.
const std::string* AudioSouceNames::PickAudioSourceName(const NameList* names) {
    if (names == nullptr || names->empty()) return nullptr;
    return &(*names)[static_cast<size_t>(PickIndex(static_cast<int>(names->size())))];
}

std::vector<std::pair<std::string_view, const NameList*>> AudioSouceNames::Roles() const {
#define CHARACTER_VOICE_ROLE(role, accessor, info) {#role, &role},
    return {CHARACTER_VOICE_ROLES(CHARACTER_VOICE_ROLE)};
#undef CHARACTER_VOICE_ROLE
}

// ---- clip lists ----

const NameList& ClipList::Names() const {
    // The first call copies clips and later calls return that copy, so a change to clips after it
    // is not seen here. The lists must therefore be filled before anyone asks for their names, as
    // MakeCharacter does.
    if (!names_) names_ = clips;
    return *names_;
}

const std::vector<std::string_view>& CharacterClips::ModeNames() {
#define CHARACTER_CLIP_MODE_NAME(name, value) #name,
    static const std::vector<std::string_view> names{CHARACTER_CLIP_MODE(CHARACTER_CLIP_MODE_NAME)};
#undef CHARACTER_CLIP_MODE_NAME
    return names;
}

// The names compared here must match those from ModeNames(). An unknown mode gives an empty list
// without any message, so a mode added only to the enum would drop out of AllClipNames.
std::vector<std::pair<std::string_view, const ClipList*>> CharacterClips::Mode(
    std::string_view mode) const {
    if (mode == "Running") return running.Roles();
    if (mode == "Jetpack") return jetpack.Roles();
    if (mode == "MineCar") return mineCar.Roles();
    if (mode == "SharkRun") return sharkRun.Roles();
    if (mode == "FallingRun") return fallingRun.Roles();
    if (mode == "SlingRun") return slingRun.Roles();
    if (mode == "MineBoundJump") return mineBoundJump.Roles();
    if (mode == "Pogostick") return pogostick.Roles();
    if (mode == "UFORun") return ufoRun.Roles();
    if (mode == "SuperSneaks") return superSneaks.Roles();
    if (mode == "WaterBoard") return waterBoard.Roles();
    return {};
}

// The set removes duplicates and sorts the result. The clip "stumble", for example, serves both
// the stumble and the stumbleMix roles of plain running but is listed once.
NameList CharacterClips::AllClipNames() const {
    std::set<std::string> all;
    for (std::string_view mode : ModeNames())
        for (const auto& [role, list] : Mode(mode)) all.insert(list->clips.begin(), list->clips.end());
    return {all.begin(), all.end()};
}

// Voices are not one of the modes, so their names are gathered separately and do not appear in
// AllClipNames.
NameList CharacterClips::AllSoundNames() const {
    std::set<std::string> all;
    for (const auto& [role, list] : voices.Roles()) all.insert(list->clips.begin(), list->clips.end());
    return {all.begin(), all.end()};
}

// ---- each character's data ----

namespace {

// The clips of plain running share the rig's names; the special runs' clips carry their mode's
// prefix. Lists whose clips are named apart are given here; every other list holds one clip
// named after the list.
const std::map<std::string_view, NameList>& RunningClipNames() {
    static const std::map<std::string_view, NameList> names{
        {"run", {"Run1"}},
        {"backRun", {"run_Rotation"}},
        {"superRun", {"run"}},
        // "Jump2" is the rotating jump: its own sound plays with it.
        {"jump", {"jump", "Jump2", "jump_salto"}},
        {"fallWater", {"intoWater"}},
        {"stumbleMix", {"stumble"}},
        {"stumbleDeath", {"stumble_death"}},
    };
    return names;
}

// Fills every list of a record. A role found in `named` takes those clips as they stand, without
// the prefix; any other gets prefix plus role name, so flyUp under "jetpack_" becomes
// "jetpack_flyUp". A key in `named` that matches no role is ignored silently, so a misspelt key
// leaves the default name in place.
template <typename Record>
void FillMode(Record& record, std::string_view prefix,
              const std::map<std::string_view, NameList>& named) {
    for (const auto& [role, list] : record.Roles()) {
        // Roles() hands out const pointers, but the record passed in is itself not const, so
        // writing through them is allowed.
        auto* writable = const_cast<ClipList*>(list);
        if (auto it = named.find(role); it != named.end())
            writable->clips = it->second;
        else
            writable->clips = {std::string(prefix) + std::string(role)};
    }
}

// Voice sound names: "sfx_Char" + the character's initial + "_Game_" + the action.
const std::array<std::pair<std::string_view, std::string_view>, 15> kVoiceActions{{
    {"stumble", "stumble"},
    {"fall", "fall"},
    {"fly", "fly"},
    {"hitOver", "hitover"},
    {"happyPick", "happy"},
    {"changeTrack", "move"},
    {"roll", "slide"},
    {"jump", "jump"},
    {"sprintNormal", "sprint"},
    {"sprintLoopBack", "sprintloop"},
    {"sprintSpiral", "sprintspiral"},
    {"sprintTower", "sprinttower"},
    {"mineChangeTrack", "minemove"},
    {"mineFall", "minefall"},
    {"hitBoom", "hitboom"},
}};

// The characters differ only in their intro clip and the letter in their voice names; everything
// else comes out the same for all of them.
CharacterClips MakeCharacter(CharacterType character, char initial, int idle) {
    CharacterClips c;
    c.character = character;
    std::map<std::string_view, NameList> running = RunningClipNames();
    // Added to a copy of the shared map, because the intro clip is numbered per character: idle 2
    // gives "Show_idle2".
    running["Intro"] = {"Show_idle" + std::to_string(idle)};
    FillMode(c.running, "", running);
    FillMode(c.jetpack, "jetpack_", {{"jetpackLanding", {"Prop_Jetpack_Landing"}}});
    FillMode(c.mineCar, "mine_", {});
    // The towed runner's centre hit is the one that spits out water (its bubbles key on it).
    FillMode(c.sharkRun, "shark_", {{"hitMid", {"WaterSkiing_death_egg"}}});
    FillMode(c.fallingRun, "falling_", {});
    FillMode(c.slingRun, "sling_", {});
    FillMode(c.mineBoundJump, "bound_", {});
    FillMode(c.pogostick, "pogo_", {});
    FillMode(c.ufoRun, "ufo_", {});
    FillMode(c.superSneaks, "sneaks_", {});
    FillMode(c.waterBoard, "board_", {});
    std::map<std::string_view, NameList> voices;
    // For initial 'T', the hitOver list gets "sfx_CharT_Game_hitover". A voice list without an
    // entry in kVoiceActions would fall through to FillMode's default and be named after itself.
    for (const auto& [list, action] : kVoiceActions)
        voices[list] = {std::string("sfx_Char") + initial + "_Game_" + std::string(action)};
    FillMode(c.voices, "", voices);
    return c;
}

// Built once and never changed in size, so references to its elements stay valid for the rest of
// the program. The first entry also serves as the fallback for unknown characters.
const std::vector<CharacterClips>& AllCharacters() {
    static const std::vector<CharacterClips> all{
        MakeCharacter(CharacterType::Tabbo, 'T', 1),
        MakeCharacter(CharacterType::Wuffel, 'W', 2),
        MakeCharacter(CharacterType::Kittri, 'K', 3),
    };
    return all;
}

}  // namespace

// Kept apart from AllCharacters: a type added here without clip data there would play with the
// first character's clips.
const std::vector<CharacterType>& PlayableCharacters() {
    static const std::vector<CharacterType> types{CharacterType::Tabbo, CharacterType::Wuffel,
                                                  CharacterType::Kittri};
    return types;
}

// Never fails: a character without data gets the first entry's clips. The set of reported ids
// limits the error to one message per id, as this may be asked for often.
const CharacterClips& CharacterClipData(CharacterType character) {
    for (const CharacterClips& c : AllCharacters())
        if (c.character == character) return c;
    static std::set<int> reported;
    if (reported.insert(static_cast<int>(character)).second)
        GlobalInit::LogError("CharacterClipData: no clips for character " +
                             std::to_string(static_cast<int>(character)) + ", using " +
                             std::string(engine::EnumName(AllCharacters().front().character)) +
                             "'s");
    return AllCharacters().front();
}

// Builds a complete table set in its plain running state. The lists are copied, so later mode
// switches change the tables and leave the clip data as it was.
NameTables MakeNameTables(const CharacterClips& d) {
    NameTables t;
    Animations& a = t.animations;
    const AnimationClipLists& r = d.running;
    a.RUN = r.run.Names();
    a.BACKRUN = r.backRun.Names();
    a.SUPERRUN = r.superRun.Names();
    a.JUMP = r.jump.Names();
    a.HANGTIME = r.hangtime.Names();
    a.LAND = r.landing.Names();
    a.DODGE_LEFT = r.dodgeLeft.Names();
    a.DODGE_RIGHT = r.dodgeRight.Names();
    a.ROLL = r.roll.Names();
    a.HIT_MID = r.hitMid.Names();
    a.HIT_UPPER = r.hitUpper.Names();
    a.HIT_LOWER = r.hitLower.Names();
    a.HIT_MOVING = r.hitMoving.Names();
    a.FALLWATER = r.fallWater.Names();
    a.STUMBLE = r.stumble.Names();
    a.STUMBLE_MIX = r.stumbleMix.Names();
    a.STUMBLE_Death = r.stumbleDeath.Names();
    a.STUMBLE_LEFT_SIDE = r.stumbleLeftSide.Names();
    a.STUMBLE_RIGHT_SIDE = r.stumbleRightSide.Names();
    a.STUMBLE_LEFT_CORNER = r.stumbleLeftCorner.Names();
    a.STUMBLE_RIGHT_CORNER = r.stumbleRightCorner.Names();
    a.Intro = r.Intro.Names();
    a.GetCardBag = r.GetCardBag.Names();
    a.GetFoodBasket = r.GetFoodBasket.Names();
    a.CURVEDRUN = r.curvedRun.Names();
    a.CURVEDJUMP = r.curvedJump.Names();
    a.CURVEDFLY = r.curvedFly.Names();
    a.CURVEDLAND = r.curvedLanding.Names();
    a.CURVEDHANGTIME = r.curvedHangtime.Names();
    a.CURVEDFLYTOHANG = r.curvedFlyToHang.Names();
    a.CURVEDROLL = r.curvedRoll.Names();
    a.CURVEDSPRINT = r.curvedSprint.Names();
    a.CURVEDROLLTORUN = r.curvedRollToRun.Names();
    a.SPEEDUPENDLESS = r.speedUpEndless.Names();
    a.SPEEDDOWNENDLESS = r.speedDownEndless.Names();
    a.DEATHFIRE = r.deathFire.Names();
    a.UFOATTACK = r.attackUfo.Names();
    // The special runs' own roles (their other roles are rewritten when the mode starts).
    a.FLYUP = d.jetpack.flyUp.Names();
    a.FLYDOWN = d.jetpack.flyDown.Names();
    a.JetpackLanding = d.jetpack.jetpackLanding.Names();
    a.MINEFALLING = d.mineCar.mineFallWater.Names();
    a.SHARKSTART = d.sharkRun.sharkStart.Names();
    a.SHARKEND = d.sharkRun.sharkEnd.Names();
    a.SHARKEXIT = d.sharkRun.sharkExit.Names();
    a.FALLING = d.fallingRun.falling.Names();
    a.FALLINGLANDING = d.fallingRun.fallingLanding.Names();
    a.SLINGMOXING = d.slingRun.slingmoxing.Names();
    a.UFOSTART = d.ufoRun.ufoStart.Names();
    AudioSouceNames& s = t.souceNames;
#define CHARACTER_VOICE_FILL(role, accessor, info) s.role = d.voices.info.Names();
    CHARACTER_VOICE_ROLES(CHARACTER_VOICE_FILL)
#undef CHARACTER_VOICE_FILL
    return t;
}

// The returned set is shared and writable: a mode switch made through one reference is seen by
// every other holder, and stays until another switch overwrites it. Map nodes don't move, so
// references stay valid when other characters are added.
NameTables& LiveNameTables(CharacterType character) {
    static std::map<int, NameTables> live;
    const CharacterClips& data = CharacterClipData(character);
    // Keyed by the character the data belongs to, not the one asked for, so an unknown character
    // shares the fallback character's tables instead of getting a second set.
    auto it = live.find(static_cast<int>(data.character));
    if (it == live.end()) it = live.emplace(static_cast<int>(data.character), MakeNameTables(data)).first;
    return it->second;
}

// ---- mode switches ----

void SwitchToRunning(Animations& a, const CharacterClips& d, int runID) {
    // Restores every shared role that the other switches overwrite, so a role added to one of them
    // must be added here too or it will linger after the mode ends. Roles that belong to one
    // special run, such as FLYUP or SHARKSTART, are not touched.
    const AnimationClipLists& r = d.running;
    // A runID of 1 or 2 changes only the run clip, to the super sneaks' or the water board's; any
    // other value gives the plain run. All other roles are the same in the three cases.
    a.RUN = runID == 1   ? d.superSneaks.run.Names()
            : runID == 2 ? d.waterBoard.run.Names()
                         : r.run.Names();
    a.JUMP = r.jump.Names();
    a.ROLL = r.roll.Names();
    a.HANGTIME = r.hangtime.Names();
    a.LAND = r.landing.Names();
    a.DODGE_LEFT = r.dodgeLeft.Names();
    a.DODGE_RIGHT = r.dodgeRight.Names();
    a.STUMBLE = r.stumble.Names();
    a.STUMBLE_LEFT_CORNER = r.stumbleLeftCorner.Names();
    a.STUMBLE_RIGHT_CORNER = r.stumbleRightCorner.Names();
    a.STUMBLE_LEFT_SIDE = r.stumbleLeftSide.Names();
    a.STUMBLE_RIGHT_SIDE = r.stumbleRightSide.Names();
    a.STUMBLE_Death = r.stumbleDeath.Names();
    // Reads clips directly, past the copy kept by Names(). Both give the same names as long as
    // clips are not changed after they were filled.
    a.HIT_MID = r.hitMid.clips;
    a.HIT_UPPER = r.hitUpper.clips;
    a.HIT_LOWER = r.hitLower.clips;
    a.HIT_MOVING = r.hitMoving.clips;
    a.SPEEDUPENDLESS = r.speedUpEndless.clips;
    a.STUMBLE_MIX = r.stumbleMix.clips;
    a.UFOATTACK = r.attackUfo.Names();
}

// Only these roles change. Jump, roll, landing and the rest keep what the previous mode set, so
// the result depends on the mode before it.
void SwitchToFlypack(Animations& a, const CharacterClips& d) {
    a.RUN = d.jetpack.run.Names();
    a.FLYUP = d.jetpack.flyUp.Names();
    a.FLYDOWN = d.jetpack.flyDown.Names();
    a.DODGE_LEFT = d.jetpack.dodgeLeft.Names();
    a.DODGE_RIGHT = d.jetpack.dodgeRight.Names();
    a.STUMBLE_MIX = d.running.stumbleMix.clips;
}

void SwitchToFlypackLanding(Animations& a, const CharacterClips& d) {
    a.JetpackLanding = d.jetpack.jetpackLanding.Names();
}

namespace {

// The four roles the jumping sections and the sling share.
template <typename Record>
void SwitchToAirborne(Animations& a, const CharacterClips& d, const Record& r) {
    a.RUN = r.run.Names();
    a.DODGE_LEFT = r.dodgeLeft.Names();
    a.DODGE_RIGHT = r.dodgeRight.Names();
    a.HANGTIME = r.hangtime.Names();
    a.STUMBLE_MIX = d.running.stumbleMix.clips;
}

}  // namespace

void SwitchToPogostickJump(Animations& a, const CharacterClips& d) {
    SwitchToAirborne(a, d, d.pogostick);
}

void SwitchToMineBoundJump(Animations& a, const CharacterClips& d) {
    SwitchToAirborne(a, d, d.mineBoundJump);
}

void SwitchToSlingRun(Animations& a, const CharacterClips& d) {
    SwitchToAirborne(a, d, d.slingRun);
    a.SLINGMOXING = d.slingRun.slingmoxing.Names();
}

// Replaces the jump, roll, landing and stumble roles as well, but leaves the four HIT roles as
// they are.
void SwitchToFallingRun(Animations& a, const CharacterClips& d) {
    const FallingRunClips& f = d.fallingRun;
    a.RUN = f.run.Names();
    a.DODGE_LEFT = f.dodgeLeft.Names();
    a.DODGE_RIGHT = f.dodgeRight.Names();
    a.HANGTIME = f.hangtime.Names();
    a.JUMP = f.jump.Names();
    a.ROLL = f.roll.Names();
    a.FALLING = f.falling.Names();
    a.FALLINGLANDING = f.fallingLanding.Names();
    a.LAND = f.landing.Names();
    a.STUMBLE = f.stumble.Names();
    a.STUMBLE_LEFT_SIDE = f.stumbleLeftSide.Names();
    a.STUMBLE_RIGHT_SIDE = f.stumbleRightSide.Names();
    a.STUMBLE_LEFT_CORNER = f.stumbleLeftCorner.Names();
    a.STUMBLE_RIGHT_CORNER = f.stumbleRightCorner.Names();
    a.STUMBLE_Death = f.stumbleDeath.Names();
    a.STUMBLE_MIX = d.running.stumbleMix.clips;
}

void SwitchToSharkRun(Animations& a, const CharacterClips& d) {
    const SharkRunClips& s = d.sharkRun;
    a.RUN = s.run.Names();
    a.DODGE_LEFT = s.dodgeLeft.Names();
    a.DODGE_RIGHT = s.dodgeRight.Names();
    a.HANGTIME = s.hangtime.Names();
    a.JUMP = s.jump.Names();
    a.ROLL = s.roll.Names();
    a.LAND = s.landing.Names();
    a.SHARKSTART = s.sharkStart.Names();
    a.SHARKEND = s.sharkEnd.Names();
    a.SHARKEXIT = s.sharkExit.Names();
    // Here the mixed stumble is the mode's own, unlike the other switches, which take it from
    // plain running. STUMBLE and its two side roles are not written and keep their earlier clips.
    a.STUMBLE_MIX = s.stumbleMix.Names();
    a.STUMBLE_LEFT_CORNER = s.stumbleLeftCorner.Names();
    a.STUMBLE_RIGHT_CORNER = s.stumbleRightCorner.Names();
    a.STUMBLE_Death = s.stumbleDeath.Names();
    a.HIT_MID = s.hitMid.Names();
    a.HIT_LOWER = s.hitLower.Names();
    a.HIT_MOVING = s.hitMoving.Names();
    a.HIT_UPPER = s.hitUpper.Names();
}

void SwitchToMineCarRun(Animations& a, const CharacterClips& d) {
    const MineCarRunClips& m = d.mineCar;
    a.RUN = m.run.Names();
    a.DODGE_LEFT = m.dodgeLeft.Names();
    a.DODGE_RIGHT = m.dodgeRight.Names();
    a.HANGTIME = m.hangtime.Names();
    a.JUMP = m.jump.Names();
    a.ROLL = m.roll.Names();
    a.LAND = m.landing.Names();
    a.STUMBLE = m.stumble.Names();
    a.STUMBLE_LEFT_SIDE = m.stumbleLeftSide.Names();
    a.STUMBLE_RIGHT_SIDE = m.stumbleRightSide.Names();
    a.STUMBLE_LEFT_CORNER = m.stumbleLeftCorner.Names();
    a.STUMBLE_RIGHT_CORNER = m.stumbleRightCorner.Names();
    a.STUMBLE_Death = m.stumbleDeath.Names();
    a.HIT_MID = m.hitMid.Names();
    a.HIT_LOWER = m.hitLower.Names();
    a.HIT_MOVING = m.hitMoving.Names();
    a.HIT_UPPER = m.hitUpper.Names();
    // This switch is the only special mode to replace the speed-up clip, which SwitchToRunning
    // later puts back.
    a.SPEEDUPENDLESS = m.speedUpEndLess.Names();
    a.MINEFALLING = m.mineFallWater.Names();
    a.STUMBLE_MIX = d.running.stumbleMix.clips;
}

void SwitchToUFORun(Animations& a, const CharacterClips& d) {
    a.RUN = d.ufoRun.run.Names();
    a.UFOSTART = d.ufoRun.ufoStart.Names();
}

// Sets the same run clip as SwitchToRunning with runID 2, but without restoring the other roles.
void SwitchToWaterBoard(Animations& a, const CharacterClips& d) {
    a.RUN = d.waterBoard.run.Names();
    a.STUMBLE_MIX = d.running.stumbleMix.clips;
}

// Lets several callers in one frame agree on the jump clip: the first call draws it and the rest
// get the same name, where separate draws could differ. The frame alone is the key, so a second
// call in that frame with another Animations still gets the first one's clip. The reference is to
// a shared string that a later frame overwrites; copy it to keep the name.
const std::string& JumpOfThisFrame(const Animations& animations) {
    static int64_t frame = -1;
    static std::string clip;
    const int64_t now = engine::Time::frameCount();
    // Starting at -1 makes the first call draw even in frame 0.
    if (frame != now) {
        frame = now;
        clip = animations.Jump();
    }
    return clip;
}

}  // namespace character
