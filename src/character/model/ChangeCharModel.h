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

    // Finds the anchors and the animation component, and fills the tables (once; a second
    // call changes nothing).
    void Initial();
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

    CharacterType character() const { return character_; }
    Role role() const { return role_; }
    // How many times it was made the runner's or a rival's.
    int switches() const { return switches_; }
    // The clip-name table this part plays by: the live tables for the runner, its own for a
    // rival; null before a role is given.
    character::Animations* animations() const { return animations_; }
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

    bool initialised_ = false;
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
    std::unique_ptr<character::Animations> raceAnimations_;  // the rival's own table
};
