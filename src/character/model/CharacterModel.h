// The runner's model: one object holding a figure per character (its outfit sets, children
// named by the characters' model names: "Tabbo", "Wuffel", "Kittri"), of which it shows one, in
// one outfit. A figure is a tree of parts, each a child object with its own mesh renderer and
// material, posed by the part tracks of the clips on the figure's own animation component; an
// outfit is a colour set for those parts (CharacterCustomization). An outfit the player has not
// unlocked is drawn grey: its parts' materials carry the shader float "colorType" 1.
//
// The same model serves the player's runner (`ChangeCharacterOfPlayByPlayerInfo`) and a rival
// runner (`ChangeCharacterOfEnemy`): each figure's model part (ChangeCharModel) binds it to
// that role.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "profile/SharedEnums.h"

class AvatarAnimations;

class ChangeCharModel;
class CharacterCustomization;

// How the jet pack flies off when it bursts: its height over the fall (a factor of the height
// it started at, over seconds), the fall's seconds, and how far it travels forward per unit of
// the run's level speed (reached after one second).
struct BoomFlight {
    engine::AnimationCurve downCurve;
    float time = 1;
    float zRatio = 2;
};

class CharacterModel : public engine::Component {
public:
    void Awake() override;

    // Shows the figure whose set is named `name` in outfit `themeIndex` and hides the others;
    // the model's animation becomes that figure's. The outfit's parts are greyed ("colorType"
    // 1) when the player has not unlocked it. An outfit the figure has not got shows the
    // default one (logged once). A name no set has hides every set and keeps the animation,
    // the body and the greying (false).
    bool ChangeCharacterModel(std::string_view name, int themeIndex);
    // Shows the player's current character in the current outfit, making its figure the
    // runner's when the character changed.
    void ChangeCharacterOfPlayByPlayerInfo();
    // Makes the current character's figure the runner's when it differs from the last shown.
    void ChangeCharAnimationInDifferentRole();
    // The rival's model: that character's figure bound as the rival's, always in its default
    // outfit (greyed by the same rules).
    void ChangeCharacterOfEnemy(int characterType, int themeIndex);
    // The race's model: bound as the rival's, in outfit `themeIndex`, never greyed.
    void ChangeCharacterOfRace(int characterType, int themeIndex);

    // The shown figure's animation component, or null when none is shown.
    engine::Animation* GetAnimation() const { return characterAnimation.Get(); }
    // The model name of the figure shown ("" before the first switch or after an unknown name).
    const std::string& currentModelName() const { return currentModelName_; }
    // The outfit index last asked for (the default's 0 when the figure lacks it).
    int currentThemeIndex() const { return currentThemeIndex_; }
    // The model part of a character's figure, or null.
    ChangeCharModel* ModelPartOf(CharacterType type) const;
    // The "colorType" a figure's outfit is drawn with: 0 unlocked, 1 locked (grey).
    static float ColorTypeFor(CharacterType type, int themeIndex);
    // The model name of a character: its row of the characters table, else the built-in name.
    static std::string ModelNameOf(int characterType);
    // The sprite name of a character's portrait in an outfit ("Portraits/Tabbo_3"); the default
    // outfit's for an outfit it has no portrait of.
    static std::string PortraitOf(int characterType, int themeIndex);

    // The raft ride's raft hangs at `raftRoot` (the model's root when unset): local position
    // zero, no rotation, unit scale. Removing detaches it to the scene root, where it stays.
    void SetRaft(engine::GameObject* raft);
    void RemoveRaft();
    // A preview's board: the previous board and module models go, the template is made under
    // `root` (scale 1.2, named `helmName`) and every renderer under `root` goes on the 3-D GUI
    // layer. Null (logged by the template) when the template is missing.
    engine::GameObject* SetNewHelmet(engine::Transform* root, std::string_view newHelm,
                                     std::string_view helmName);
    void DeleteHelmModels();
    // A board module model under `parent` (unit scale); on the 3-D GUI layer for a menu.
    void AddModuleHelmetModel(std::string_view modelPrefab, bool isMenu,
                              engine::Transform* parent);
    void AddModuleHelmetMenuFX(std::string_view modelPrefab, engine::Transform* parent);

    engine::Transform* BoneHead() const { return headJoint.Get(); }
    engine::Transform* BoneRightHand() const { return rightHand.Get(); }
    // The board's attachment bone of the figure bound last (under its feet), or null.
    engine::Transform* BoneHelmet() const { return helmetRoot.Get(); }
    // The object of the board's attachment bone, or null when the bone is unset.
    engine::GameObject* GetHelmetRoot() const;

    // Menu poses of the shown figure, forwarded to its menu avatar (on the outfit set of the
    // figure shown); nothing when the figure carries none.
    AvatarAnimations* MenuAvatar() const;
    void CharacterScreenBreathAnimation(bool speedZero);
    void StopIdleAnimations();
    // The menu idles the top screen asks for: the game-over clips over the results, none on
    // the kitchen, in-run and main screens, else the avatar's idles.
    void StartIdleAnimations(bool IsShowTime, bool speedZero);
    // The idles of the avatar another renderer belongs to (the avatar on its object or above).
    void StartIdleAnimationsInCharacterOther(engine::MeshRenderer* otherRender);

    static void Reflect(engine::FieldList<CharacterModel>& f);

    // The jet pack's burst: `boomFlypack` appears where the worn pack (`animFlypack`) is, falls
    // along the flight's curve while drifting forward, then vanishes in the burst explosion
    // (`playBoomAt`); 0.3 s later the obstacles up to 720 ahead of the runner are cleared.
    // Restarting it while one runs starts it over.
    void WaitBoomFlyPack(const BoomFlight& flight);
    void WaitBoomFlyPack() { WaitBoomFlyPack(boomFlight); }
    // The mine cart the runner hops out of stays behind: `leaveMineCar` appears where the
    // ridden cart (`meshMineCar`) is and sinks straight down to height 0 in one second, then
    // hides. Restarting it while one sinks starts it over from the ridden cart.
    void WaitLeaveMineCar();
    bool MineCarSinking() const { return mineCarRoutine_.IsRunning(); }
    // The height `factor` (0..1, clamped) into the sinking of a cart left at height `startY`.
    static float LeftCarHeight(float startY, float factor);
    engine::Ref<engine::GameObject> leaveMineCar;  // the cart left behind (a copy of the cart)
    engine::Ref<engine::GameObject> meshMineCar;   // the cart the runner rides
    // The burst stops where it is and its pack hides (the way back to the menu).
    void StopBoomFly();
    bool BoomFlying() const { return boomRoutine_.IsRunning(); }
    engine::Ref<engine::GameObject> boomFlypack;  // the pack that flies off (made by the view)
    engine::Ref<engine::GameObject> animFlypack;  // the worn pack, where the burst starts
    BoomFlight boomFlight;                        // the last flight's burst settings
    // Places the burst explosion at a point and plays it (the runner's effects, set by the view).
    void (*playBoomAt)(engine::Vector3 position) = nullptr;

    // The ground shadow of the figure bound last: its object shown or hidden as a whole (the
    // special runs), its renderer while the runner is on the ground, its size as a multiple of
    // the figure's own (1, 1, 1 normal).
    void SetShadow(engine::MeshRenderer* renderer);
    void HideBlobShadow();
    void SetShadowSize(engine::Vector3 size);

    engine::Ref<engine::Animation> characterAnimation;
    engine::Ref<engine::MeshRenderer> shadow, meshBlobShadow;  // one disc serves both
    // The lift-off into space of the runner's figure: its animation and its sparks.
    engine::Ref<engine::Animation> spaceIntoAni;
    engine::Ref<engine::ParticleSystem> spaceIntoParticle;
    engine::Ref<engine::MeshRenderer> currentRender;  // the body (torso) of the outfit shown
    // Anchors of the figure bound last (by its model part).
    engine::Ref<engine::Transform> headJoint, rightHand, spineTransform, shoulderTransform;
    // The ends of the shark's tow rope in the figure's paws (left, right).
    engine::Ref<engine::Transform> sharkLine_L, sharkLine_R;
    engine::Ref<engine::Transform> helmetRoot;  // the board's attachment bone
    // The mask with moving ears of the figure bound last (none for a figure without one): its
    // ears and the mask, whose animation's default clip is the ears' clip.
    engine::Ref<engine::Transform> maskEar_L, maskEar_R;
    engine::Ref<engine::Animation> MaskEarTabbi;
    int LastCharacterId = -1;
    engine::Ref<engine::Transform> raftRoot;
    engine::Ref<engine::GameObject> currentRaft, currentHelmet;
    std::vector<engine::Ref<engine::GameObject>> currentModuleHelmModels;
    std::vector<engine::Ref<engine::Renderer>> currentModuleHelmModelsRenderes;

private:
    engine::Routine WaitHideFly();
    engine::Routine WaitHideMineCar();
    void CollectSets();
    void Grey(CharacterType type, int themeIndex);
    CharacterCustomization* Customization();

    std::vector<engine::Ref<engine::GameObject>> sets_;  // the outfit sets, in child order
    std::string currentModelName_;
    engine::Vector3 shadowScale_{1, 1, 1};  // the bound shadow's own scale
    int currentThemeIndex_ = 0;
    engine::RoutineHandle boomRoutine_, mineCarRoutine_;
};
