// A character's model part: on each figure of the runner's model, what differs between the
// characters (the figure's animation component, its body anchors, its clip-name table). It binds
// the figure to the role the model plays: the player's runner (`ChangMainChar`: the shared live
// name tables the runner's view and sound driver read, the model's animation and anchors) or a
// rival runner (`ChangEnemyChar`: a table of its own, refilled from the character's plain-running
// clips, so the runner's tables, animation and anchors stay as they are).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "character/CharacterNameTables.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "profile/SharedEnums.h"

class CharacterModel;

class ChangeCharModel : public engine::Component {
public:
    enum class Role { None, MainRunner, Rival };

    // Finds the anchors and the animation component, sets up the clips that play over others,
    // registers the character's clips and fills its tables (once; a second call changes
    // nothing). The figure's clips come from its animation's data, loaded when the figure
    // wakes (after the model that calls this): the clip steps wait for them (`Awake`).
    void Initial();
    // The figure's clips are loaded now (its animation wakes before this part): the clip steps
    // of Initial run if they waited.
    void Awake() override;
    // Registers every clip of the character's clip lists with the figure (each once, in
    // `addedAnimClipsNames`) and fills this part's own clip-name table (made when missing) from
    // plain running's lists. The figure carries its clips from its template: a clip it lacks
    // is logged (once per part) and left out.
    void InitialClipsName();
    // Fills the character's voice sound-name table from its voice sounds, role by role.
    void InitialAudioSouceName();
    // For each index i of `clips`: a clip not yet registered is registered under `names[i]`
    // (the figure's clip of that name, or a copy of clip i under it). Empty entries are skipped.
    void AddClips(const character::NameList& clips, const character::NameList& names);
    // A name list as long as `clips`, each clip registered under its own name when it is not
    // yet; an empty entry stays an empty name.
    character::NameList InitializeClips(const character::NameList& clips);
    // The names of a list of sound clips, as long as the list; empty entries stay empty.
    static character::NameList InitializeSouces(const character::NameList& clips);
    // Gives the runner's effects this figure's anchors: the held magnet's and the mine cart's
    // magnet glow at the right paw, the dizzy stars over the head, the fire on the body, the
    // slide dust under the feet (which also puts the dust out).
    void SetEffectPos();
    // Sets up the clips that play over others: the guard's catch ("caught") on layer 4, not
    // playing; the stumbles on layer 2 at full weight, moving only the body below the spine
    // (when the shared model has one). A clip the figure lacks is left out.
    void InitialSpecialClips();
    // Whether the figure's animation component has a clip of that name.
    bool HavetClip(std::string_view clipName) const;
    // This figure becomes the player's runner on `mainModel`.
    void ChangMainChar();
    // This figure becomes the rival's on `mainModel`; `ChangRaceChar` does the same.
    void ChangEnemyChar();
    void ChangRaceChar() { ChangEnemyChar(); }
    // Refills the rival's own clip-name table from the character's plain-running clips.
    void ResetRaceAnimationNames();

    // The mode switches, called by the runner's view as a special run starts or ends: each
    // rewrites the roles of this part's clip-name table that the mode plays differently (see
    // `character::SwitchToRunning` and the others). Without a table (no role given yet) they do
    // nothing.
    void OnSwitchToRunning(int runID);
    void OnSwitchToFlypack();
    void FlypackOnFlyEndtoLanding();
    void OnSwitchToPogostickJump();
    void OnSwitchToMineBoundJump();
    void OnSwitchSlingRun();
    void OnSwitchFallingRun();
    void OnSwitchSharkRun();
    void OnSwitchMineCarRun();
    void OnSwitchUFOkRun();
    void OnSwitchToWaterBoard();
    // Ties the raft model `raft`'s clip set to this figure's animation and `raftAnimation`
    // (CharacterHooks::initializeRaftRendering), registering the figure's clips of the raft in
    // `addedAnimClipsNames`. The runner's view ties the raft itself (CharacterRendering::
    // ToggleRaft); this serves a figure the view does not drive.
    void ToggleRaft(engine::GameObject* raft, engine::Animation* raftAnimation);

    CharacterType character() const { return character_; }
    Role role() const { return role_; }
    // How many times it was made the runner's or a rival's.
    int switches() const { return switches_; }
    // The clip-name table this part plays by: the live tables for the runner, its own for a
    // rival; null before a role is given.
    character::Animations* animations() const { return animations_; }
    // This part's own clip-name table (made by InitialClipsName; a rival plays it), or null.
    const character::Animations* ownAnimations() const { return raceAnimations_.get(); }
    // The clips registered with the figure, each once, in registration order.
    character::NameList addedAnimClipsNames;
    character::AudioSouceNames* souceNames() const { return souceNames_; }
    engine::Animation* characterAnimation() const { return characterAnimation_.Get(); }
    engine::Transform* headJoint() const { return headJoint_.Get(); }
    engine::Transform* rightHand() const { return rightHand_.Get(); }
    engine::Transform* spineTransform() const { return spine_.Get(); }
    engine::Transform* shoulderTransform() const { return shoulder_.Get(); }
    engine::MeshRenderer* shadow() const { return shadow_.Get(); }
    // The two ends of the shark's tow rope in the figure's paws (left, right).
    engine::Transform* sharkLineL() const { return sharkLineL_.Get(); }
    engine::Transform* sharkLineR() const { return sharkLineR_.Get(); }
    engine::Transform* helmetBone() const { return helmetBone_.Get(); }
    engine::Transform* maskEarL() const { return maskEarL_.Get(); }
    engine::Transform* maskEarR() const { return maskEarR_.Get(); }
    engine::Animation* maskEarTabbi() const { return maskEarTabbi_.Get(); }

    static void Reflect(engine::FieldList<ChangeCharModel>& f);

    std::string headJointPath = "Body/Head";
    std::string rightHandPath = "Body/ArmR";
    std::string spinePath = "Body";
    std::string shoulderPath = "Body/ArmR";
    std::string shadowPath;  // the ground shadow's disc; none when empty
    std::string spaceIntoPath;  // the lift-off into space (animation and sparks); none when empty
    std::string sharkLineLPath = "Body/ArmL/SharkLineL";  // the tow rope's ends
    std::string sharkLineRPath = "Body/ArmR/SharkLineR";
    // The mask with moving ears (its ears, the mask whose default clip moves them); none when
    // empty (the figures without one).
    std::string maskEarLPath, maskEarRPath, maskEarTabbiPath;
    std::string helmetBonePath = "BoardAnchor";  // where the board rides, under the feet
    engine::Ref<CharacterModel> mainModel;  // set by the model at its creation

private:
    void Switch(void (*rewrite)(character::Animations&, const character::CharacterClips&));
    engine::Transform* Anchor(const std::string& path);

    // The clip steps of Initial (once the figure's clips are loaded).
    void RegisterClips();
    bool initialised_ = false;
    bool clipsRegistered_ = false;
    CharacterType character_ = CharacterType::None;
    Role role_ = Role::None;
    int switches_ = 0;
    engine::Ref<engine::Animation> characterAnimation_;
    engine::Ref<engine::Transform> headJoint_, rightHand_, spine_, shoulder_;
    engine::Ref<engine::Transform> sharkLineL_, sharkLineR_;
    engine::Ref<engine::Transform> maskEarL_, maskEarR_;
    engine::Ref<engine::Transform> helmetBone_;
    engine::Ref<engine::Animation> maskEarTabbi_;
    engine::Ref<engine::MeshRenderer> shadow_;
    engine::Ref<engine::Animation> spaceIntoAni_;
    engine::Ref<engine::ParticleSystem> spaceIntoParticle_;
    character::Animations* animations_ = nullptr;
    character::AudioSouceNames* souceNames_ = nullptr;
    std::unique_ptr<character::Animations> raceAnimations_;  // this part's own table
    bool missingClipLogged_ = false;
};
