/*
 * Gathers a figure's anchors, clips and sound names once, then hands them to the shared model when
 * the figure is given a role. Initial tells the character from the object's name and RegisterClips
 * does the clip steps as soon as the clips are there; both role calls run these two first. The
 * role then decides which clip-name table `animations_` points at: the character's live one for
 * the runner, this part's own for a rival. The mode switches rewrite whatever table that pointer
 * names, so a switch on a rival leaves the runner's names alone.
 */
#include "character/model/ChangeCharModel.h"

#include <algorithm>

#include "character/CharacterHooks.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerAnchors.h"
#include "engine/Log.h"

// Initial reads these paths once, so a path set after it has run changes nothing.
void ChangeCharModel::Reflect(engine::FieldList<ChangeCharModel>& f) {
    f("headJointPath", &ChangeCharModel::headJointPath)(
        "rightHandPath", &ChangeCharModel::rightHandPath)("spinePath", &ChangeCharModel::spinePath)(
        "shoulderPath", &ChangeCharModel::shoulderPath)("shadowPath", &ChangeCharModel::shadowPath)(
        "spaceIntoPath", &ChangeCharModel::spaceIntoPath)(
        "sharkLineLPath", &ChangeCharModel::sharkLineLPath)(
        "sharkLineRPath", &ChangeCharModel::sharkLineRPath)(
        "maskEarLPath", &ChangeCharModel::maskEarLPath)(
        "maskEarRPath", &ChangeCharModel::maskEarRPath)(
        "maskEarTabbiPath", &ChangeCharModel::maskEarTabbiPath)(
        "helmetBonePath", &ChangeCharModel::helmetBonePath);
}

// Looks the path up from this part's own transform. A miss is logged and returned as null, so the
// field it fills stays empty and the rest of Initial goes on.
engine::Transform* ChangeCharModel::Anchor(const std::string& path) {
    engine::Transform* t = transform().Find(path);
    if (t == nullptr)
        engine::Debug::LogWarning("ChangeCharModel on '" + gameObject().name() +
                                  "': no anchor at '" + path + "'");
    return t;
}

void ChangeCharModel::Initial() {
    if (initialised_) return;
    // Set before the work, so an anchor that was missing on this first call is not searched for
    // again.
    initialised_ = true;
    const std::string& name = gameObject().name();
    // The object's name is the only key to the character: it must equal a playable character's
    // model name exactly, and it must have that name before Initial runs. Without a match
    // `character_` stays None, and the clip and voice lookups below are made with None.
    for (CharacterType t : character::PlayableCharacters())
        if (CharacterModel::ModelNameOf(engine::EnumInt(t)) == name) character_ = t;
    if (character_ == CharacterType::None)
        engine::Debug::LogWarning("ChangeCharModel: '" + name +
                                  "' is no character's model name; it plays the first "
                                  "character's clip names");
    // Taken before RegisterClips below, which reads it to tell whether the clips are loaded.
    characterAnimation_ = GetComponent<engine::Animation>();
    headJoint_ = Anchor(headJointPath);
    rightHand_ = Anchor(rightHandPath);
    spine_ = Anchor(spinePath);
    shoulder_ = Anchor(shoulderPath);
    sharkLineL_ = Anchor(sharkLineLPath);
    sharkLineR_ = Anchor(sharkLineRPath);
    // A figure without a board bone (a menu sample) carries no board: not worth a line.
    if (!helmetBonePath.empty()) helmetBone_ = transform().Find(helmetBonePath);
    // An empty path means the figure has no such part, so it is passed over without a warning; a
    // path that is set but leads nowhere is logged by Anchor.
    if (!maskEarLPath.empty()) maskEarL_ = Anchor(maskEarLPath);
    if (!maskEarRPath.empty()) maskEarR_ = Anchor(maskEarRPath);
    if (!maskEarTabbiPath.empty())
        if (engine::Transform* t = Anchor(maskEarTabbiPath))
            maskEarTabbi_ = t->gameObject().GetComponent<engine::Animation>();
    if (!shadowPath.empty())
        if (engine::Transform* t = Anchor(shadowPath))
            shadow_ = t->gameObject().GetComponent<engine::MeshRenderer>();
    if (!spaceIntoPath.empty())
        if (engine::Transform* t = Anchor(spaceIntoPath)) {
            spaceIntoAni_ = t->gameObject().GetComponent<engine::Animation>();
            spaceIntoParticle_ =
                t->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
        }
    // This may do nothing yet if the clips are not loaded; Awake or the next role call then tries
    // again. The voice names need no clips and are filled right away.
    RegisterClips();
    InitialAudioSouceName();
}

// Works in either order with Initial. If Awake comes first, the call returns at once because the
// part is not initialised, and Initial makes the call itself later.
void ChangeCharModel::Awake() { RegisterClips(); }

void ChangeCharModel::RegisterClips() {
    if (!initialised_ || clipsRegistered_) return;
    const engine::Animation* a = characterAnimation_.Get();
    // Clips listed in the component but a count of zero means they are still to be loaded.
    // `clipsRegistered_` stays false here, so a later call can finish the job. A figure with no
    // animation component, or with an empty clip list, does not wait: its name tables are still
    // filled.
    if (a != nullptr && a->GetClipCount() == 0 && !a->clips.empty()) return;  // not loaded yet
    clipsRegistered_ = true;
    InitialSpecialClips();
    InitialClipsName();
}

void ChangeCharModel::AddClips(const character::NameList& clips, const character::NameList& names) {
    engine::Animation* a = characterAnimation_.Get();
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string& clip = clips[i];
        if (clip.empty()) continue;
        // The check is on the clip's own name, not on the name it is registered under, so the
        // first registration wins. A clip passed first with the name "x" and later with "y" is
        // registered under "x" only.
        if (std::find(addedAnimClipsNames.begin(), addedAnimClipsNames.end(), clip) !=
            addedAnimClipsNames.end())
            continue;
        // Recorded before the figure is asked for the clip, so a clip it lacks is also in the list
        // and is not looked up a second time.
        addedAnimClipsNames.push_back(clip);
        // `names` may be shorter than `clips` or have gaps; the clip's own name then stands in.
        // With clips {"a", "b"} and names {"x"}, "a" goes under "x" and "b" under "b".
        const std::string& name = i < names.size() && !names[i].empty() ? names[i] : clip;
        const engine::AnimationClip* data = a != nullptr ? a->GetClip(clip) : nullptr;
        if (data == nullptr) {
            // The tables would name a clip the figure cannot play: said once per part.
            if (a != nullptr && !missingClipLogged_) {
                // Later missing clips of this part are skipped without a line, so the log names
                // just the first one.
                missingClipLogged_ = true;
                engine::Debug::LogWarning("ChangeCharModel on '" + gameObject().name() +
                                          "': the figure has no clip '" + clip +
                                          "' of its character's clip lists");
            }
            continue;
        }
        // A clip the figure already has under that name is kept, not replaced. `a` cannot be null
        // here, since `data` came from it.
        if (name != clip && a->GetClip(name) == nullptr) a->AddClip(*data, name);
    }
}

character::NameList ChangeCharModel::InitializeClips(const character::NameList& clips) {
    // Sized up front so that indices match the input: {"a", "", "b"} comes back as the same three
    // entries. The name is entered even when AddClips skipped the clip as already registered or
    // missing.
    character::NameList names(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].empty()) continue;
        AddClips({clips[i]}, {clips[i]});
        names[i] = clips[i];
    }
    return names;
}

character::NameList ChangeCharModel::InitializeSouces(const character::NameList& clips) {
    return clips;  // a sound plays by its clip's name; an empty entry stays empty
}

// Works in two passes, and their order matters. The first registers the modes' lists under the
// names those lists give; the second fills the table and registers clips under their own names. As
// AddClips takes each clip once, the lists' names win, and the second pass adds just the clips no
// earlier list had, such as those of the curved runs.
void ChangeCharModel::InitialClipsName() {
    const character::CharacterClips& d = character::CharacterClipData(character_);
    const auto add = [this](const character::ClipList& list) { AddClips(list.clips, list.Names()); };
    const character::AnimationClipLists& r = d.running;
    for (const character::ClipList* l :
         {&r.run, &r.jump, &r.hangtime, &r.roll, &r.landing, &r.dodgeLeft, &r.dodgeRight,
          &r.stumble, &r.stumbleLeftSide, &r.stumbleRightSide, &r.stumbleLeftCorner,
          &r.stumbleRightCorner, &r.stumbleDeath, &r.attackUfo})
        add(*l);
    const character::JetpackClips& j = d.jetpack;
    for (const character::ClipList* l :
         {&j.run, &j.flyDown, &j.flyUp, &j.dodgeLeft, &j.dodgeRight, &j.jetpackLanding})
        add(*l);
    for (const character::ClipList* l : {&d.pogostick.run, &d.pogostick.hangtime,
                                         &d.pogostick.dodgeLeft, &d.pogostick.dodgeRight})
        add(*l);
    for (const character::ClipList* l : {&d.mineBoundJump.run, &d.mineBoundJump.hangtime,
                                         &d.mineBoundJump.dodgeLeft, &d.mineBoundJump.dodgeRight})
        add(*l);
    const character::SlingRunClips& sl = d.slingRun;
    for (const character::ClipList* l :
         {&sl.run, &sl.slingmoxing, &sl.hangtime, &sl.dodgeLeft, &sl.dodgeRight})
        add(*l);
    const character::FallingRunClips& f = d.fallingRun;
    for (const character::ClipList* l :
         {&f.falling, &f.fallingLanding, &f.run, &f.jump, &f.hangtime, &f.roll, &f.landing,
          &f.dodgeLeft, &f.dodgeRight, &f.stumble, &f.stumbleLeftSide, &f.stumbleRightSide,
          &f.stumbleLeftCorner, &f.stumbleRightCorner, &f.stumbleDeath})
        add(*l);
    const character::MineCarRunClips& mc = d.mineCar;
    for (const character::ClipList* l :
         {&mc.run, &mc.jump, &mc.hangtime, &mc.roll, &mc.landing, &mc.dodgeLeft, &mc.dodgeRight,
          &mc.stumble, &mc.stumbleLeftSide, &mc.stumbleRightSide, &mc.stumbleLeftCorner,
          &mc.stumbleRightCorner, &mc.stumbleDeath, &mc.hitMid, &mc.hitMoving, &mc.hitUpper,
          &mc.hitLower, &mc.speedUpEndLess, &mc.mineFallWater})
        add(*l);
    const character::SharkRunClips& sh = d.sharkRun;
    for (const character::ClipList* l :
         {&sh.run, &sh.jump, &sh.hangtime, &sh.roll, &sh.landing, &sh.dodgeLeft, &sh.dodgeRight,
          &sh.sharkStart, &sh.sharkEnd, &sh.sharkExit, &sh.stumbleMix, &sh.stumbleLeftCorner,
          &sh.stumbleRightCorner, &sh.stumbleDeath, &sh.hitMid, &sh.hitMoving, &sh.hitUpper,
          &sh.hitLower})
        add(*l);
    add(d.ufoRun.run);
    add(d.ufoRun.ufoStart);
    add(d.waterBoard.run);
    // The super shoes' run is not registered here: the figure carries it (it is run by name
    // when the shoes are on).
    if (raceAnimations_ == nullptr)
        raceAnimations_ = std::make_unique<character::Animations>(
            character::MakeNameTables(d).animations);
    // The table may exist already: a rival role given while the clips were still waiting makes it
    // in ResetRaceAnimationNames. It is then refilled in place, so `animations_` stays valid. The
    // roles assigned below return to plain running's clips; roles not assigned here keep what they
    // held.
    character::Animations& a = *raceAnimations_;
    a.JUMP = InitializeClips(r.jump.clips);
    a.RUN = InitializeClips(r.run.clips);
    a.BACKRUN = InitializeClips(r.backRun.clips);
    a.SUPERRUN = InitializeClips(r.superRun.clips);
    a.HANGTIME = InitializeClips(r.hangtime.clips);
    a.ROLL = InitializeClips(r.roll.clips);
    a.LAND = InitializeClips(r.landing.clips);
    a.CURVEDRUN = InitializeClips(r.curvedRun.clips);
    a.CURVEDJUMP = InitializeClips(r.curvedJump.clips);
    a.CURVEDFLY = InitializeClips(r.curvedFly.clips);
    a.CURVEDLAND = InitializeClips(r.curvedLanding.clips);
    a.CURVEDHANGTIME = InitializeClips(r.curvedHangtime.clips);
    a.CURVEDFLYTOHANG = InitializeClips(r.curvedFlyToHang.clips);
    a.CURVEDROLL = InitializeClips(r.curvedRoll.clips);
    a.CURVEDSPRINT = InitializeClips(r.curvedSprint.clips);
    a.CURVEDROLLTORUN = InitializeClips(r.curvedRollToRun.clips);
    a.SPEEDUPENDLESS = InitializeClips(r.speedUpEndless.clips);
    a.SPEEDDOWNENDLESS = InitializeClips(r.speedDownEndless.clips);
    a.DEATHFIRE = InitializeClips(r.deathFire.clips);
    a.HIT_MID = InitializeClips(r.hitMid.clips);
    a.HIT_UPPER = InitializeClips(r.hitUpper.clips);
    a.HIT_LOWER = InitializeClips(r.hitLower.clips);
    a.HIT_MOVING = InitializeClips(r.hitMoving.clips);
    a.STUMBLE_MIX = InitializeClips(r.stumbleMix.clips);
    a.FALLWATER = InitializeClips(r.fallWater.clips);
    a.Intro = InitializeClips(r.Intro.clips);
    a.GetCardBag = InitializeClips(r.GetCardBag.clips);
    a.GetFoodBasket = InitializeClips(r.GetFoodBasket.clips);
}

void ChangeCharModel::InitialAudioSouceName() {
    // Voices do not change with the mode: the character's live voice table is the one filled.
    const character::AudioSourceInfos& v = character::CharacterClipData(character_).voices;
    // This table is shared by all figures of the character, whatever their role. Filling it again
    // from another figure writes the same names, since both read the same character data.
    character::AudioSouceNames& s = character::LiveNameTables(character_).souceNames;
    s.STUMBLE = InitializeSouces(v.stumble.clips);
    s.FALL = InitializeSouces(v.fall.clips);
    s.FLY = InitializeSouces(v.fly.clips);
    s.HITOVER = InitializeSouces(v.hitOver.clips);
    s.HAPPYPICK = InitializeSouces(v.happyPick.clips);
    s.CHANGETRACK = InitializeSouces(v.changeTrack.clips);
    s.ROLL = InitializeSouces(v.roll.clips);
    s.JUMP = InitializeSouces(v.jump.clips);
    s.SPRINTNORMAL = InitializeSouces(v.sprintNormal.clips);
    s.SPRINTLOOPBACK = InitializeSouces(v.sprintLoopBack.clips);
    s.SPRINTSPIRAL = InitializeSouces(v.sprintSpiral.clips);
    s.SPRINTTOWER = InitializeSouces(v.sprintTower.clips);
    s.MINEFALL = InitializeSouces(v.mineFall.clips);
    s.HITBOOM = InitializeSouces(v.hitBoom.clips);
    s.MINECHANGETRACK = InitializeSouces(v.mineChangeTrack.clips);
}

void ChangeCharModel::SetEffectPos() {
    // Searches the figure by anchor name instead of using the fields Initial fills, so this does
    // not depend on Initial having run or on the path settings.
    const auto find = [this](std::string_view name) {
        return runner_anchors::FindBelow(&transform(), name);
    };
    engine::Transform* hand = find(runner_anchors::kRightHand);
    CharacterRendering::SetMagnetPos(hand);
    CharacterRendering::SetMineMagnetPos(hand);
    CharacterRendering::SetXuanYunPos(find(runner_anchors::kHead));
    CharacterRendering::SetZhaoHuoPos(find(runner_anchors::kBody));
    CharacterRendering::SetXiaHuaPos(find(runner_anchors::kBoard));
}

// False also before Initial, when the animation component has not been taken yet.
bool ChangeCharModel::HavetClip(std::string_view clipName) const {
    engine::Animation* a = characterAnimation_.Get();
    return a != nullptr && a->GetClip(clipName) != nullptr;
}

void ChangeCharModel::InitialSpecialClips() {
    engine::Animation* a = characterAnimation_.Get();
    if (a == nullptr) return;
    // The state is fetched only after the clip is known to exist, because the result of GetState
    // is used without a null check.
    if (HavetClip("caught")) {
        engine::AnimationState* s = a->GetState("caught");
        s->layer = 4;
        s->enabled = false;
    }
    CharacterModel* m = mainModel.Get();
    engine::Transform* spine = m != nullptr ? m->spineTransform.Get() : nullptr;
    for (std::string_view clip : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"}) {
        if (!HavetClip(clip)) continue;
        // Without a spine the clip still gets its layer and weight below, but no mixing transform
        // limits it to part of the body.
        if (spine != nullptr) a->AddMixingTransform(clip, *spine);
        engine::AnimationState* s = a->GetState(clip);
        s->layer = 2;
        s->weight = 1;
    }
}

void ChangeCharModel::ChangMainChar() {
    Initial();
    // Initial does nothing on a second call, so clips that were not loaded the first time get
    // another chance here. Once they are registered this returns at once.
    RegisterClips();
    role_ = Role::MainRunner;
    // Counts calls, not changes of role: making the same figure the runner twice adds two.
    ++switches_;
    // The runner's view and sound driver read the character's live tables; so does this part.
    character::NameTables& live = character::LiveNameTables(character_);
    // These point into the character's shared tables, not at copies, so a mode switch made through
    // this part is seen by everyone who reads the live table.
    animations_ = &live.animations;
    souceNames_ = &live.souceNames;
    // The runner starts in plain running: a table an earlier run left in a special run's names
    // (the process keeps one per character) must not carry them into this one.
    character::SwitchToRunning(live.animations, character::CharacterClipData(character_), 0);
    CharacterModel* m = mainModel.Get();
    // Without a model the role and the tables still stand, and the mode switches work; only the
    // handover below is left out.
    if (m == nullptr) return;
    // Every field is written, empty ones too, so nothing of the figure that was the runner before
    // remains. A figure without mask ears, for example, clears the ears the last one had set.
    m->characterAnimation = characterAnimation_;
    m->headJoint = headJoint_;
    m->rightHand = rightHand_;
    m->spineTransform = spine_;
    m->shoulderTransform = shoulder_;
    m->sharkLine_L = sharkLineL_;
    m->sharkLine_R = sharkLineR_;
    m->helmetRoot = helmetBone_;
    m->maskEar_L = maskEarL_;
    m->maskEar_R = maskEarR_;
    m->MaskEarTabbi = maskEarTabbi_;
    m->SetShadow(shadow_.Get());
    m->spaceIntoAni = spaceIntoAni_;
    m->spaceIntoParticle = spaceIntoParticle_;
}

void ChangeCharModel::ResetRaceAnimationNames() {
    // Refilled in place: whoever holds the table keeps holding the same one.
    character::Animations fresh =
        character::MakeNameTables(character::CharacterClipData(character_)).animations;
    // Assigning into the existing object keeps its address. Making a new one here would leave a
    // rival's `animations_` pointing at a freed table.
    if (raceAnimations_ == nullptr)
        raceAnimations_ = std::make_unique<character::Animations>(std::move(fresh));
    else
        *raceAnimations_ = std::move(fresh);
}

void ChangeCharModel::ChangEnemyChar() {
    Initial();
    RegisterClips();
    role_ = Role::Rival;
    ++switches_;
    // Must come before the pointer is taken below: while the clips are still waiting the table may
    // not exist, and this call makes it. It also drops the names a special run left in the table
    // since the last time.
    ResetRaceAnimationNames();
    animations_ = raceAnimations_.get();
    souceNames_ = nullptr;  // a rival has no voice
    CharacterModel* m = mainModel.Get();
    if (m == nullptr) return;
    // A rival hands over less than the runner does: the model's board root, mask ears and lift-off
    // fields are not written here and keep what they held.
    m->characterAnimation = characterAnimation_;
    m->headJoint = headJoint_;
    m->rightHand = rightHand_;
    m->spineTransform = spine_;
    m->shoulderTransform = shoulder_;
    m->sharkLine_L = sharkLineL_;
    m->sharkLine_R = sharkLineR_;
    m->SetShadow(shadow_.Get());
}

// ---- mode switches ----

void ChangeCharModel::Switch(void (*rewrite)(character::Animations&,
                                             const character::CharacterClips&)) {
    // The role given last decides which table is rewritten. No record of the current mode is kept
    // here; the names in the table are the only trace of a switch.
    if (animations_ != nullptr) rewrite(*animations_, character::CharacterClipData(character_));
}

void ChangeCharModel::OnSwitchToRunning(int runID) {
    // Does not go through Switch because its rewrite takes the extra `runID`, which the shared
    // function pointer type has no place for.
    if (animations_ != nullptr)
        character::SwitchToRunning(*animations_, character::CharacterClipData(character_), runID);
}

void ChangeCharModel::OnSwitchToFlypack() { Switch(&character::SwitchToFlypack); }
void ChangeCharModel::FlypackOnFlyEndtoLanding() { Switch(&character::SwitchToFlypackLanding); }
void ChangeCharModel::OnSwitchToPogostickJump() { Switch(&character::SwitchToPogostickJump); }
void ChangeCharModel::OnSwitchToMineBoundJump() { Switch(&character::SwitchToMineBoundJump); }
void ChangeCharModel::OnSwitchSlingRun() { Switch(&character::SwitchToSlingRun); }
void ChangeCharModel::OnSwitchFallingRun() { Switch(&character::SwitchToFallingRun); }
void ChangeCharModel::OnSwitchSharkRun() { Switch(&character::SwitchToSharkRun); }
void ChangeCharModel::OnSwitchMineCarRun() { Switch(&character::SwitchToMineCarRun); }
void ChangeCharModel::OnSwitchUFOkRun() { Switch(&character::SwitchToUFORun); }
void ChangeCharModel::OnSwitchToWaterBoard() { Switch(&character::SwitchToWaterBoard); }

void ChangeCharModel::ToggleRaft(engine::GameObject* raft, engine::Animation* raftAnimation) {
    // The hook is optional, and while none is set the call does nothing. `raftAnimation` is passed
    // on unchecked, and before Initial the figure's own animation is passed as null, so Initial
    // should have run first.
    if (raft != nullptr && CharacterHooks::initializeRaftRendering)
        CharacterHooks::initializeRaftRendering(*raft, characterAnimation_.Get(), raftAnimation,
                                                addedAnimClipsNames);
}
