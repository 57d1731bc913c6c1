// The scene's screen stack and popup queue: every screen and popup is opened by name from its
// template ("UIPrefab/Screens/<name>", "UIPrefab/Popups/<name>"), kept hidden once made and
// never unloaded.
//
// - PushScreen replaces the top of the stack (a name already on it drops the screens above it).
// - PushPopup shows a popup at once as the new head of the queue; requests for "ShopPopup" and
//   "NotEnoughCoinKeyPopup" are served as "NotEnoughMoneyCNPopUp", and "LikeUsPopup" is
//   dropped. QueuePopup appends one that shows when no popup is active;
//   ClosePopup closes the head and shows the next.
// - The head popup has the focus; older popups stay visible behind it without focus; the top
//   screen loses the focus while any popup is queued.
// - A request whose template is missing is logged and changes nothing. PushPopup and QueuePopup
//   return whether the popup was shown or queued, so a caller counts only popups that showed;
//   a dropped or missing one raises no OnScreenOpened.
// - The back key (Escape) past the tutorial hands the exit request to the native side; focus
//   loss and pause save the profile; coming back during a live run opens the pause popup.
//
// For the headless report and tests: the static event OnScreenOpened(name, isPopup) is raised
// each time a screen or popup is shown (a push, a re-show after the popup above it closed), and
// TopControls lists the controls of what is on top and the operations they are bound to.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MsgMediator.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/NamedMessage.h"
#include "engine/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "profile/CelebrationReward.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UITypeName.h"

namespace engine {
class Camera;
}
class UIMessageHelper;

class UIScreenController : public engine::Component, public engine::INamedMessageReceiver {
public:
    // One cache record per made object (and, editor-set, one preload entry).
    struct UIData {
        UITypeName uiName = UITypeName::FrontUI;
        engine::Ref<UIBaseScreen> uiObj;
        bool isPopup = false;
        std::string uiNameStr;
        engine::TemplateRef prefab;  // preload entries: the template to make at start-up
        static void Reflect(engine::FieldList<UIData>& f);
    };

    static constexpr std::string_view kScreenFolder = "UIPrefab/Screens/";
    static constexpr std::string_view kPopupFolder = "UIPrefab/Popups/";

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;      // the back key
    void LateUpdate() override;  // the resume step
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    // The singleton; searched for in the scene (and logged) when unset. InstanceOrNull does not
    // search or log.
    static UIScreenController* Instance();
    static UIScreenController* InstanceOrNull();
    static bool isInstanced();

    // ---- screens ----
    void PushScreen(std::string_view screenName);
    // Activates without touching LastScreenName; the sender is not read.
    void PushScreen(engine::GameObject* sender, std::string_view screenNameToOpen);
    void PushScreen(engine::GameObject* sender);  // the empty name: nothing
    std::string GetTopScreenName() const;         // empty when the stack is empty
    bool HasTopScreen() const { return !_screenStack.empty(); }
    UIBaseScreen* GetScreenFromCache(std::string_view screenName) const;
    void TopScreenLooseFocus();
    void TopScreenGainFocus();
    // With two or more screens: hides and pops the top, shows the one below.
    void BackToPrevScreen();
    void _SwitchScreen(std::string_view screenName);
    void ShowMainMenu();
    const std::vector<std::string>& screenStack() const { return _screenStack; }

    // ---- popups ----
    bool PushPopup(std::string_view name);
    // The full shop itself ("ShopPopup"), which a plain request by that name does not show.
    bool PushShopScreen() { return _PushPopup("ShopPopup"); }
    // The rate-us popup itself ("LikeUsPopup"), which a plain request by that name does not show.
    bool PushRateUsPopup() { return _PushPopup("LikeUsPopup"); }
    bool QueuePopup(std::string_view popupName);
    void ClosePopup(engine::GameObject* go = nullptr);  // closes the head, whatever the argument
    void ClosePopupNamed(std::string_view name);
    void CloseAllPopups();
    void CloseActivePopups(std::string_view popupToStopAt);
    bool QueuePopupRightAfterCurrentActivePopup(std::string_view name);
    void HidePopup();
    void HidePopup(std::string_view name);
    void HidePopupQueue();
    void ShowPopupQueue();
    bool IsPopupAlreadyQueued(std::string_view name) const;
    std::string GetCurrentPopupName() const;
    std::string GetCurrentPopupName_notenough() const;
    bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    bool isShowingPopup() const { return !_popupQueue.empty(); }
    bool popupActive() const { return _popupActive; }
    void RequeueDelayedPopups();
    void CardTipsPopupShow(int boxtype);
    const std::vector<std::string>& popupQueue() const { return _popupQueue; }
    const std::vector<std::string>& delayedPopups() const { return _delayedPopups; }

    // ---- coins, scale, run transitions, celebrations ----
    void RefreshTopUICoinGemNum();
    engine::Text* GetTopUICoinTxt() const;
    engine::Text* GetTopUIGemTxt() const;
    // The same choice starting from the popup under the head (the one a not-enough popup was
    // opened over): the second queued popup, else the head, else the top screen.
    engine::Text* GetTopUICoinTxt_notenough() const;
    engine::Text* GetTopUIGemTxt_notenough() const;
    void ScaleTopScreenToZero();
    void ResumeTopScreenScale();
    void GameOverTriggered();
    void GoToMainMenuFromGame(engine::GameObject* sender = nullptr);
    void PayoutCelebrationReward(const CelebrationReward& reward);
    void ShowUnlockAnimationForCharacter(CharacterType ctype, int themeIndex);
    void ShowUnlockAnimationForHelmet(Helmets::HelmType helmType);
    bool GameIsFocused() const { return _gameIsFocused; }
    // True when the platform reports a network connection (no reachability hook: true).
    static bool CheckNetwork();
    // Every character figure below `trans` stops its menu idles (pause) or takes them up again
    // as the character screen plays them; the board screen keeps its figures still.
    void _PauseAnimations(bool pause, engine::Transform* trans);

    // ---- colour masks and moves ----
    // A full-screen white (or black) mask over the popups ("UIPrefab/Popups/BgMask", made on
    // first use): after delayShowTime it fades in over showTime, calls showComplete, waits
    // delayHideTime, fades out over hideTime and calls hideComplete (scaled time). The white
    // mask is then switched off; the black one stays on, transparent. A new call restarts.
    using MaskDone = std::function<void()>;
    static constexpr std::string_view kBgMask = "BgMask";
    static constexpr float kBgMaskZ = -400;
    void ShowWhiteBgMask(float delayShowTime, float showTime, MaskDone showComplete,
                         float delayHideTime, float hideTime, MaskDone hideComplete);
    void ShowBlackBgMask(float delayShowTime, float showTime, MaskDone showComplete,
                         float delayHideTime, float hideTime, MaskDone hideComplete);
    engine::Image* bgMask() const { return bgMask_.Get(); }
    // Hides (and stops taps on) every screen under the popups, or shows them again: a popup
    // whose 3-D preview band must not be covered by the screen behind (the preview draws under
    // the canvases) hides them while it is up.
    void ShowScreensUnderPopups(bool show);
    // Moves `trans`'s local position linearly to `toPos` over `duration` (scaled frame time);
    // run it with StartRoutine. A zero or negative duration arrives on the first frame.
    engine::Routine MoveTransform(engine::Ref<engine::Transform> trans, float duration,
                                  engine::Vector3 toPos);
    // Narrows the camera's viewport to the layout's centre column (the popup's width when
    // popupSizedClip) when it carries a UICameraScreenClipping; other cameras are left alone.
    static void RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSizedClip);

    // ---- for the report and tests ----
    // The shown head popup's controls when a popup is queued, else the top screen's.
    std::vector<ControlBinding> TopControls() const;
    // (name, isPopup): a screen or popup was shown.
    static engine::Event<const std::string&, bool> OnScreenOpened;
    static engine::Event<> OnApplicationResumed;

    // Named messages from template buttons: "ClosePopup" closes the head; "PushScreen" and
    // "PushPopup" with an object argument open nothing (as their object overloads).
    bool ReceiveMessage(std::string_view name, engine::GameObject* argument) override;

    static void Reflect(engine::FieldList<UIScreenController>& f);

    // ---- editor-set ----
    engine::Ref<engine::GameObject> screenAnchor;
    engine::Ref<engine::GameObject> popupAnchor;
    engine::Ref<engine::Canvas> root;
    bool LoadMenuOnStart = false;
    std::vector<UIData> uiPoolList;
    bool doSaveAndDelayRemainingPopups = false;
    bool ignoreLastPopupClosed = false;
    engine::Ref<UIMessageHelper> messageHelper;  // the slide-in message label

    std::string LastScreenName;
    static bool isGetBtnPressed;

    engine::Event<> OnPopupShown;
    engine::Event<const std::string&> OnPopupClosed;
    engine::Event<> OnLastPopupClosed;

private:
    UIBaseScreen* LoadUIToCache(std::string_view name, bool isPopup);
    UIBaseScreen* CachedOrLoad(std::string_view name, bool isPopup);
    void _ActivateScreen(std::string_view name);
    bool _PushPopup(std::string_view name);
    void ClosePopupImpl(std::string_view name);
    void _ActivateNextPopup(std::string_view last);
    void ShowAnchors(bool show);
    void DisableMessageLabel();
    engine::Routine WaitAndShowMainMenu();
    void ShowBgMask(bool white, float delayShowTime, float showTime, MaskDone showComplete,
                    float delayHideTime, float hideTime, MaskDone hideComplete);
    engine::Routine BgMaskRoutine(bool white, float delayShowTime, float showTime,
                                  MaskDone showComplete, float delayHideTime, float hideTime,
                                  MaskDone hideComplete);
    engine::Image* EnsureBgMask();

    std::vector<std::string> _screenStack;
    std::vector<std::string> _popupQueue;
    std::vector<std::string> _delayedPopups;
    std::vector<UIData> cache_;
    bool _popupActive = false;
    bool _gameIsFocused = true;
    bool _isApplicationResuming = false;
    std::string lastScaledScreenName;
    engine::Vector3 lastScreenOriginScale{1, 1, 1};
    engine::Ref<engine::Image> bgMask_;
    engine::RoutineHandle whiteBgMaskCrt, blackBgMaskCrt;

    static engine::Ref<UIScreenController> instance_;
};
