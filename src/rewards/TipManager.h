// The game-wide tip layer: one component on a canvas of the shared scene that holds every
// small banner, hint and blocking tip as child objects, shown and closed by mode through the
// static ShowTip / CloseTip. The claim display (mode ClaimReward) is GoodsRewardTip.
//
// - Text tips (Normal) queue first in first out, 1.2 s of game time each.
// - The network-error tip hides itself after 1 s of real time; the timed banners (card bag,
//   basket, task, achievement, character symbol) after 3 s of real time, a repeat restarting
//   the 3 s; the dish-finished banner after 3 s of game time.
// - Blocking tips dim the screens behind them with the shared mask "MaskBg" and, for modes 11,
//   12, 14, 21 and 22, take the focus from the top screen while shown. OnBack closes the top
//   blocking tip in a fixed order.
// - A call before the layer exists, or for a tip the editor did not set, is ignored.
#pragma once

#include <any>
#include <deque>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "rewards/GameDataConflictTip.h"
#include "rewards/GoodsRewardTip.h"

class TipManager : public engine::Component {
public:
    // clang-format off
#define TIP_MODE_MEMBERS(X) \
    X(None, 0) X(Normal, 1) X(NetError, 2) X(ClaimReward, 3) X(LevelInfo, 4) \
    X(BounsCardBagTip, 5) X(FoodBasketTip, 6) X(DinnerFoodTip, 7) X(TaskCompleteTip, 8) \
    X(ServerCrashed, 9) X(TutorialHandTip, 10) X(CDKeyError, 11) X(UpgradeLevelTip, 12) \
    X(AchieveCompleteTip, 13) X(NoSymbolTip, 14) X(HeadFly_SocreBg, 15) \
    X(HeadFly_Video_Tip, 16) X(BubbleVideo_Tip, 17) X(FriendRunTip, 18) \
    X(GameDataConflictTip, 19) X(AskRemove_adTip, 20) X(CloseShopVideoTip, 21) \
    X(UnlockTip, 22) X(ClaimReward_facebookreward, 23) X(LackIngredient, 24) \
    X(OlderNewVersionReward, 25) X(VisitorAndYoungPayTip, 26) X(UnlockCharacter, 27)
    // clang-format on
    ENGINE_NESTED_ENUM(TipMode, TIP_MODE_MEMBERS)

    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;  // credits what the claim displays still hold
    // The tutorial hand follows the control it points at (a control laid out or moved after
    // the hand was placed), and its bubble moves off what the screen shows now.
    void LateUpdate() override;

    static TipManager* instance();

    // ---- the entry of every subsystem ----
    // The objects carry the mode's arguments (see the mode table in the tests); callers pass
    // empty ones for what a mode does not use.
    static void ShowTip(TipMode type, const std::any& obj1 = {}, const std::any& obj2 = {},
                        const std::any& obj3 = {}, Action action = {}, bool isLevel = false,
                        bool isLackIngredient = false);
    static void CloseTip(TipMode type, engine::GameObject* btn = nullptr, Action action = {},
                         const std::any& obj1 = {});

    // ---- the layer's close control and the back key ----
    void OnCloseTopTip() {
        OnBack();
    }
    // Closes the top blocking tip; true when one was shown, else whether the mask shows.
    bool OnBack();
    bool SetMaskBgShown();
    bool FindTipShown() const;
    // The upgrade-level tip's button: to the kitchen. The no-symbol tip's: to the shop's cards.
    void OnGoToUpgradeLevel();
    void OnGoToShopInCardBag();
    void freshTopScreen(bool show);

    // ---- queries (tests, the screens) ----
    bool IsShown(TipMode type) const;
    const std::deque<std::string>& NormalQueue() const {
        return normalTipList;
    }
    std::string NormalText() const;  // the line on view
    bool MaskShown() const;
    // Whether the missing-ingredient tip is active in the hierarchy.
    bool CheckLackIngredientIsShow() const;

    static void Reflect(engine::FieldList<TipManager>& f);

    // A tip came into view (true) or was closed (false) through ShowTip / CloseTip; the timed
    // banners hiding themselves are not announced.
    static inline engine::Event<TipMode, bool> OnTip;
    // Set while cloud data is being written over the local profile: no level tip then.
    static inline bool isUpdatagamedata = false;

    // ---- editor-set tip objects ----
    engine::Ref<engine::GameObject> normalTip, levelInfoTip, netErrorTip, bounsCardBagTip,
        foodBasketTip, dinnerFinishTip, taskTip, unlockCharacterTip, achieveTip, TutorialTip,
        upgradeLevelTip, noSymbolTIP, headFly_SocreBg, HeadFly_Video_Tip, cdkeyErrorTip,
        BubbleVideo_Tip, closeShopVideoTip, unlockTip, lackIngredientVideoTip, olderNewVersionTip,
        VisitorAndYoungPayTip, dataConflictTip, askRemove_adTip;
    engine::Ref<engine::Image> achieveTipIcon;
    engine::Ref<GoodsRewardTip> claimRewardTip;
    engine::Ref<GoodsRewardTip> claimRewardTip_facebookreward;
    engine::Ref<engine::GameObject> maskBg;  // the child "MaskBg"
    // The control the tutorial hand points at (ShowTip's third object); none when unnamed.
    engine::Ref<engine::GameObject> handTarget;

    // The motions the tips come in by (TipMotion::clip).
    static constexpr std::string_view kNormalClip = "Tip";
    static constexpr std::string_view kBounsClip = "Base Layer.GameTip_Bouns";
    static constexpr std::string_view kTaskClip = "GameTip_Task";

private:
    void Show(TipMode type, const std::any& obj1, const std::any& obj2, const std::any& obj3,
              Action action, bool isLevel, bool isLackIngredient);
    void Close(TipMode type, engine::GameObject* btn, Action action);
    void SetNormalTip(bool show, const std::string* content);
    engine::Routine NormalQueueStep();
    void SetNetErrorTip(bool show);
    void SetTimedBanner(engine::Ref<engine::GameObject>& tip, engine::RoutineHandle& timer,
                        bool show, const std::string& text);
    void SetDinnerFinishTip(bool show);
    // One operation per tip, called only by Show / Close and the tips' own timers.
    void SetClaimRewardTip(bool show, const std::vector<GoodsData>* goods,
                           GoodsRewardPos rewardPos, bool freeDoubleReward,
                           Action rewardClaimAction, bool islevel, bool lackIngre);
    void SetClaimRewardTip_facebookreward(bool show, const std::vector<GoodsData>* goods,
                                          GoodsRewardPos rewardPos, bool freeDoubleReward,
                                          Action rewardClaimAction);
    void SetLevelInfoTip(bool show, bool levelUp, int lastLevel, int curLevel);
    void SetBounsCardBagTip(bool show, const CardBagType* cardBagType, int cardNum);
    void SetFoodBasketTip(bool show, int cardNum);
    void SetTaskTip(bool show, const MissionContentType* contentType,
                    const MissionType* missionType, int missionIdx);
    void SetAchievementTip(bool show, const MissionContentType* contentType,
                           const MissionType* missionType, int missionIdx);
    void SetUnlockCharacter(bool show, const SymbolType* symbolType);
    void SetTutorialTip(bool show, const engine::Vector3* pos, const std::string* dir_type,
                        engine::GameObject* btn);
    void SetHeadFly_SocreBgTip(bool show);
    void SetCDKeyErrorTip(bool show);
    void SetUpgradeLevelTip(bool show);
    void SetNoSymbolTip(bool show, const SymbolType* symboltype);
    void SetCloseShopVideoTip(bool show, bool isGem);
    void SetLackIngedient(bool show, int lackNum, IngredientType type);
    void SetOlderNewVersion(bool show, int lackNum, IngredientType type);
    void SetVisitorAndYoungPayTip(bool show, bool isVisitor, int age, int billingId);
    void SetGameDataConflictTip(bool show, const GameDataConflictTip::Snapshot* serverData,
                                const GameDataConflictTip::Snapshot* localData);
    void SetAskRemove_adTip(bool show);
    // Restarts a banner's pop-in, its motion `clip` and its burst "VFX_UI_GetBouns".
    static void PlayBanner(engine::GameObject* tip, std::string_view clip);
    // Restarts the tip's motions named `clip`; false (logged once) when it has none.
    static bool PlayMotion(engine::GameObject* tip, std::string_view clip);
    // Sizes the child's image to its picture.
    static void SetChildNativeSize(engine::GameObject* tip, std::string_view child);
    // Reads the pixel sizes of every task and achievement icon once the mission tables are
    // there, so a completion tip met in the middle of a run sizes its icon from memory.
    void ReadIconSizes();
    bool iconSizesRead_ = false;
    static void SetChildSprite(engine::GameObject* tip, std::string_view child,
                               const std::string& sprite);
    void SetUnlockTip(bool show, int curlevel, int unlockchar);
    // Binds the tips' own buttons (close, go) by their names in the template.
    void BindButtons();
    void SetBlocking(engine::Ref<engine::GameObject>& tip, bool show, bool takesFocus);
    void SetBubbleVideoTip(bool show, engine::GameObject* btn);
    // Lays the tutorial hand out on its control: the arrow against the control's edge on the
    // side it points from, the bubble beside it where it covers nothing (else hidden).
    void PlaceHand();
    static void SetText(engine::GameObject* tip, std::string_view child, const std::string& text);
    static bool Active(const engine::Ref<engine::GameObject>& tip);

    std::deque<std::string> normalTipList;
    engine::Vector3 handPoint_;  // where a hand without a control points
    engine::RoutineHandle normalTimer_, bannerCardBagTimer_, bannerBasketTimer_, taskTimer_,
        achieveTimer_, unlockCharacterTimer_, dinnerTimer_;

    static engine::Ref<TipManager> instance_;
};
