// The 3-D character models shown over the menus: the card model of the character screen and its
// card panel, the runner of the results screen and the celebration models. One object
// "UIModelController" holds the anchors the models stand under ("CharacterAnchor" with "pre",
// "cur" and "next"; "GameOverAnchor" with one root per character; "CelebrationPopupAnchor";
// "TutorialPopupAnchor"; "PauseScreenAnchor"; "SubscribeAnchor" with "cur") and the preview
// camera "PreviewCamera" that draws only the 3-D GUI layer into the upper part of the screen,
// over the menu scene and under the canvases. The anchors stand far below the track, out of
// the main camera's view.
//
// The card model is one pooled copy of the runner's model, re-dressed for every card; results
// and celebration models are copies made for their screen and destroyed by ClearModels. A drag
// over a preview (ModelPreviewDrag) turns the shown model about its upright axis.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"

#include "character/model/CharacterModel.h"
namespace engine {
class Camera;
}
class AvatarAnimations;

class UIModelController : public engine::Component {
public:
    enum class ModelScreen {
        Character = 0,
        GameOver = 1,
        TutorialPopup = 2,
        Popup = 3,
        Helms = 4,
        CelebrationCharacterUnlock = 5,
        CelebrationHelmUnlock = 6,
        CelebrationHighScore = 7,
        DuelResultPopup = 8,
        CelebrationTopRun = 9,
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The scene's controller; made (with its anchors and camera) on the first call when the
    // scene has none. Null only while no world exists.
    static UIModelController* Instance();
    static UIModelController* InstanceOrNull() { return _instance.Get(); }

    // The five anchors the screen framework shows and hides together.
    void ShowAnchors(bool show);

    // Shows or switches the card model. The first placement is made hidden; later switches
    // pop the model in (scale zero for a moment) in its idle when the card is owned, else
    // holding its breathing pose.
    void ShowMenuCharacterModel(CharacterType charType, int themeIndex);
    // Hides the card model and shows the card's figure after the info panel's delay (0.25 s of
    // unscaled time). It shows even when the card equals the one shown before.
    void SetCurCharacterToCard(CharacterType charType, int themeIndex);
    // Hides the card model (the card panel closed).
    void SetCardCharacterToCur();
    // The current character in its outfit under its results root.
    CharacterModel* ActivateGameOverModel();
    // A celebration's model: under the celebration anchor, kept when the next placement comes.
    CharacterModel* ShowCharacterInCelebration(CharacterType charType, int themeIndex,
                                               ModelScreen screen);
    // A board celebration's model: the figure (the profile's current character for a new best
    // score, else the card model's character, in the profile's current outfit) under the
    // celebration anchor, kept when the next placement comes. `helmType` is the board shown.
    CharacterModel* ActivateCelebrationHelmWithStripes(Helmets::HelmType helmType,
                                                       ModelScreen screen);
    // Poses `go` as the celebration of the model placed last: a new best score poses it once;
    // every other celebration cycles its three poses every kPoseSeconds until stopped.
    engine::Routine AnimateUnlockBackground(engine::Ref<engine::GameObject> go);
    // Turns `go` to `charRotation` (Euler angles) at `charPosition` + `charPositionOffset`;
    // the backdrop's offset changes nothing. Nothing without an object.
    static void UpdateCelebrationRotation(engine::GameObject* go, engine::Vector3 charRotation,
                                          engine::Vector3 charPosition,
                                          engine::Vector3 charPositionOffset,
                                          engine::Vector3 backgroundRotationOffset);
    // The brag celebration's run: one frame, then done.
    engine::Routine AnimateRunningCharacterForBragCelebration(engine::Ref<engine::GameObject> model);
    // The subscription popup's figure: the first child of "SubscribeAnchor/cur" (made on the
    // first show: the profile's current character in its outfit) switched on or off.
    void ShowSubscribeModel(bool isShow);
    engine::GameObject* SubscribeModel() const;
    engine::GameObject* SubscribeAnchor() const { return subscribeAnchor_.Get(); }
    Helmets::HelmType celebrationHelm() const { return celebrationHelm_; }
    // The board screen opens: the profile's current character and outfit become the shown
    // ones and the placed models go (the board screen shows its board on a stage of its own,
    // with no figure).
    void ActivateHelmetModel();
    // Remembers the board the board screen shows; a figure placed now gets that board on its
    // board holder (with `updateAnimation` it hops on: hang-time, then run). Without a placed
    // figure (always, after ActivateHelmetModel) only the board is remembered.
    void ShowHelmetMenuModel(Helmets::HelmType currentHelmShown, bool updateAnimation);
    Helmets::HelmType currentHelmetShown() const { return shownHelm_; }
    // The child of a placed figure that carries the board ShowHelmetMenuModel gives it.
    static constexpr std::string_view kMenuBoard = "MenuBoard";
    // The child of a board celebration's figure that carries the unlocked board.
    static constexpr std::string_view kCelebrationBoard = "CelebrationBoard";
    // Stops the celebration's pose loop and removes its models.
    void DeactivateCelebrationPopupModels();
    // Removes every placed model.
    void ClearModels();
    void ClearScreenModel();
    void ClearTutorialPopup();
    // Stores the character and outfit in the profile and re-dresses the runner.
    static void SelectCharacterForPlay(CharacterType characterType, int themeIndex);
    // Chooses an outfit of the character the card model shows: remembered as the shown outfit
    // and stored for play with that character.
    void SelectThemeForCurrentCharacterModel(int themeIndex);

    // The pooled figure alone under the child `posname` of the character anchor, dressed like a
    // card model and breathing; not cached, so the card model's switches leave it alone. Null
    // when there is no such child.
    CharacterModel* ActivateModelOnlyShow(CharacterType characterName, int modelIndex,
                                          std::string_view posname);
    // A new figure under the tutorial-popup anchor at the given local place, turn (Euler
    // angles) and scale, dressed and with its power-ups hidden; ClearTutorialPopup removes it.
    CharacterModel* InstantiateCharacterModelForPopup(CharacterType characterName,
                                                      int modelVersion, ModelScreen screen,
                                                      engine::Vector3 position,
                                                      engine::Vector3 rotation,
                                                      engine::Vector3 scale);
    engine::GameObject* TutorialPopupAnchor() const { return tutorialAnchor_.Get(); }
    // A popup figure's idles (its avatar's menu idles, else its plain idle).
    static void StartPopupIdle(CharacterModel& model) { PlayIdle(model, true); }
    // Restarts the card model's clips from its breathing (its "food" prop hidden) when its
    // screen comes back. `isClockDir` is the way the screen was left (kept for the carousel).
    void ReSetCharacterScreenAnimation(bool isClockDir);

    // Turns the shown model by a horizontal drag of `pixels` (a quarter degree per pixel).
    void Drag(float pixels);
    // The preview camera draws only while a popup with a preview is up. Shown, it draws into
    // the preview band on the plain stage colour.
    void ShowPreview(bool show);
    // Frames the preview camera on a popup's figure (the tutorial-popup anchor's).
    void FramePopupCamera(CharacterModel* m) { FrameCameraOn(m); }
    // The preview camera drawing into `viewport` (fractions of the screen) on `background`:
    // the results give their own area between their rows. False (and the camera off) when the
    // area is empty or not finite.
    bool ShowPreviewIn(engine::Rect viewport, engine::Color background);
    // Frames the preview camera on the shown model (on the subscription popup's figure).
    void FrameCamera();
    void FrameSubscribeCamera();

    // The pose loop of a celebration model: poses 0, 1, 2, 0, ... every 2.5 s of game time.
    static constexpr float kPoseSeconds = 2.5f;
    void StartPoseLoop(engine::GameObject* model);
    int poseStep() const { return poseStep_; }

    // The menu avatar's one-off clips on the main model (the choose clip when a card is chosen,
    // the upgrade clip after an upgrade), each with its voice, then back to its idles. False
    // when the shown figure carries no avatar (logged once).
    bool CharacterScreenChooseAnimation();
    bool CharacterScreenUpgradeAnimation();
    // The avatar of the figure the main model shows, or null.
    AvatarAnimations* MainAvatar() const;

    // The card carousel. A forward turn slides the card's figure from "cur" to "pre", a backward
    // one to "next"; `arrived` runs once the figure stands there. False when both turns run or
    // when "pre", "cur" and "next" do not each hold a figure. A turn that runs is restarted.
    bool Turn(std::function<void()> arrived = {});
    bool TurnBack(std::function<void()> arrived = {});
    bool IsInTurning() const { return TurnOn || Turnoff; }
    void ResetTurn() { TurnOn = Turnoff = false; }
    // Frozen, faded figures of the neighbouring cards under "pre" and "next" (what a turn
    // needs); RemoveCarouselNeighbours takes them away.
    void PlaceCarouselNeighbours(CharacterType preType, int preTheme, CharacterType nextType,
                                 int nextTheme);
    void RemoveCarouselNeighbours();
    float charMoveDis = 0.1f;  // arrival distance of a carousel move
    bool TurnOn = false, Turnoff = false;

    CharacterModel* MainCharacter() const { return mainCharacter_.Get(); }
    CharacterModel* CachedModel() const { return cached_.Get(); }
    CharacterType currentCharacterModelShown() const { return shownCharacter_; }
    int currentCThemeShownIndex() const { return shownTheme_; }
    ModelScreen currentActivatedScreenModel() const { return screen_; }
    float turnDegrees() const { return turn_; }
    engine::Camera* previewCamera() const { return camera_.Get(); }
    bool isShownInCelebrate = false;

    engine::GameObject* CharacterAnchor() const { return characterAnchor_.Get(); }
    engine::GameObject* CelebrationPopupAnchor() const { return celebrationAnchor_.Get(); }
    engine::GameObject* GameOverAnchor() const { return gameOverAnchor_.Get(); }

    static constexpr float kInfoPanelDelay = 0.25f;
    static const engine::Color kStageColor;  // behind the card model
    // The preview's band of the screen, in fractions of its height from the bottom.
    static constexpr float kPreviewBottom = 0.44f, kPreviewHeight = 0.30f;
    static void Reflect(engine::FieldList<UIModelController>&) {}

private:
    void Build();
    void FrameCameraOn(CharacterModel* m);
    bool StartTurn(bool forward, std::function<void()> arrived);
    bool CheckChoice();
    engine::GameObject* GetCharojb();
    CharacterModel* _ActivateModel(CharacterType characterName, int modelIndex, ModelScreen screen);
    void Dress(CharacterModel& model, CharacterType type, int theme);
    void PopIn(CharacterType type, int theme);
    static void PlayIdle(CharacterModel& model, bool owned);
    static AvatarAnimations* AvatarOf(CharacterModel& model);
    static bool CardOwned(CharacterType type, int theme);

    static engine::Ref<UIModelController> _instance;
    engine::Ref<engine::GameObject> characterAnchor_, gameOverAnchor_, celebrationAnchor_,
        tutorialAnchor_, pauseAnchor_, subscribeAnchor_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> pooled_;
    engine::Ref<CharacterModel> cached_, mainCharacter_, curCharacter_;
    CharacterType shownCharacter_ = CharacterType::None;
    int shownTheme_ = 0;
    ModelScreen screen_ = ModelScreen::Character;
    float turn_ = 0;
    int poseStep_ = 0;
    engine::RoutineHandle poseLoop_, bragRun_;
    Helmets::HelmType celebrationHelm_ = Helmets::HelmType::notset;
    Helmets::HelmType shownHelm_ = Helmets::HelmType::notset;
    bool boardFactoryMissingLogged_ = false;
    engine::RoutineHandle turnRoutines_[3];
};

// The idle-freeze of a preview figure: at freeze 1 the idle is held on one frame and the
// figure's materials are shifted towards the stage colour ("_ShiftColor"), its shadow faded
// ("_Fade"); lowering the freeze plays the idle again. The carousel's neighbour figures carry it.
class CharacterScreenController : public engine::Component {
public:
    void Initialize(std::string_view idleClip, float characterFadeFactor, float shadowFadeFactor);
    void SetFreeze(float freeze);
    float Freeze() const { return _freeze; }
    void Freeze(float value) { SetFreeze(value); }
    bool freezing() const { return _wasFreezing; }
    bool defreezing() const { return _wasDefreezing; }
    engine::AnimationState* idleState() const;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<CharacterScreenController>&) {}

private:
    float _freeze = 1;
    bool _freezing = false, _defreezing = false, _wasFreezing = false, _wasDefreezing = false;
    float _characterFadeFactor = 0.6f, _shadowFadeFactor = 0.7f;
    std::string _idleClip;
    engine::Ref<engine::Animation> _animation;
    std::vector<engine::Ref<engine::Renderer>> _materials;  // the figure's renderers
    engine::Ref<engine::Renderer> _shadow;                  // "shadowPlane_blob"
    engine::Color _overlayColor{1, 1, 1, 1};
};

// A click relay of a scroll list: a click sends the named message "ScrollClicked" with the
// first touch's screen position to `target` (no receiver needed). `clicks` counts them.
class UIScrollClick : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr std::string_view kMessage = "ScrollClicked";
    void OnPointerClick(engine::PointerEventData& e) override;
    static void Reflect(engine::FieldList<UIScrollClick>& f);
    engine::Ref<engine::GameObject> target;
    int clicks = 0;
    engine::Vector2 lastPosition{};
};

// The position of a cell in a scroll list.
class OverlayIndex : public engine::Component {
public:
    int index() const { return index_; }
    void index(int v) { index_ = v; }
    static void Reflect(engine::FieldList<OverlayIndex>& f) { f("index", &OverlayIndex::index_); }

private:
    int index_ = 0;
};

// A UI area of a preview: dragging over it turns the shown model.
// A swipe over the card panel's preview (a drag of kSwipePixels or more) turns the carousel to
// the next card (leftwards) or the previous one (rightwards).
class ModelPreviewDrag : public engine::Component,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr float kSwipePixels = 200;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    static void Reflect(engine::FieldList<ModelPreviewDrag>&) {}
};
