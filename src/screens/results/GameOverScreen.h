// The results screen ("GameoverUI"): shown after a run has ended. Every activation runs the
// framework's Show and then the two set-up steps (SetupBeforeChest, SetupAfterChest) in one
// call; the goods and their rules live in GameOverResults, this class counts the numbers up on
// screen and binds the buttons: claim, double by video, new run, main menu, leaderboard.
//
// Cycle: Show -> the weekly-best caption, the food-basket panel when the run picked baskets
// (the boxes and ingredients are credited at once, the panel shows them), then the coin
// count-up (score and coins by smooth steps over 0.3 to 3 s). The claim pays, flies the coins
// to the top bar and returns to the main menu; any other way out pays the coins too.
#pragma once

#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/results/GameOverResults.h"
#include "ui/framework/UIBaseScreen.h"

class CharacterModel;
#include "ui/widgets/CharacterLevelHelper.h"
#include "ui/widgets/ScoreCounterSoundPlayer.h"

class GameOverScreen : public UIBaseScreen {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;  // pays an unpaid run
    void OnApplicationQuit() override;              // pays an unpaid run

    // ---- framework ----
    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LooseFocus() override;
    void OnBack() override;
    void SetupBeforeChest();
    void SetupAfterChest();
    void SetRootScale(engine::Vector3 scale) override;
    // The box, character and rank buttons or their locked stand-ins: the box button while
    // `islock` is false, the character and rank buttons past tutorial step 16.
    void FreshTurial(bool islock);
    void FreshFullBox();

    static GameOverScreen* instance() { return instance_.Get(); }

    // ---- buttons ----
    void ClaimClick();
    void DoubleOnClick();
    void VideoTipBack();
    void OnStartNewRun();
    void OnClose();
    void OnLeaderboard();
    void OnLotteryPopup();
    void OnBrag();  // the new-best caption's button: offers to brag about the score
    void StopCoinsCountUp();
    bool IsCountingUpCoins() const { return results.countingUpCoins; }
    void CloseLotteryBtn();
    void OfferLottery();  // the lottery button, while its video can be shown
    void SetLotteryEffect(bool isshow);
    void ShowLotteryBtn();
    void OpenStartInitBtn();
    void OnOpenCardShop();  // the card-bag button: opens the first stocked bag
    void RefreshCardBagBtn();

    static void Reflect(engine::FieldList<GameOverScreen>& f);

    GameOverResults results;

    // ---- editor-set ----
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> scoreBoosterTxt;
    engine::Ref<engine::Text> collectedCoinLabel;
    engine::Ref<engine::Text> collectedCoinLabel_Double;
    engine::Ref<engine::Text> claimBtnCion;
    engine::Ref<engine::Text> doubleClaimBtnCion;
    engine::Ref<engine::Text> scoreAdditionTxt;
    engine::Ref<engine::Text> coinAdditionTxt;
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::GameObject> DoubleBtn;
    engine::Ref<engine::GameObject> LotteryBtn;
    engine::Ref<engine::GameObject> highScoreTip;
    engine::Ref<engine::GameObject> normalScoreTip;
    engine::Ref<engine::GameObject> basketFoodInfoPanel;
    engine::Ref<engine::Text> runGetFoodNum;
    engine::Ref<engine::Image> foodNumSlider;
    engine::Ref<engine::Text> sliderNum;
    engine::Ref<engine::Text> boxesText;  // the boxes earned ("+2")
    engine::Ref<engine::GameObject> boxFull;
    engine::Ref<engine::GameObject> source;  // where the coin fly starts
    engine::Ref<engine::GameObject> videoLoadingMaskObj;
    engine::Ref<CharacterLevelHelper>
        levelHelper;                             // the top bar's level badge (its parent's child)
    engine::Ref<engine::GameObject> cardBagBtn;  // shown while card bags wait in stock
    engine::Ref<engine::Image> characterPortrait;  // the run's character in its outfit
    engine::Color yellow{255.0f / 255.0f, 223.0f / 255.0f, 12.0f / 255.0f, 1};
    engine::Ref<ScoreCounterSoundPlayer> scoreCounterSoundPlayer;  // taken at Init
    engine::Ref<engine::GameObject> turialBoxbtn;
    engine::Ref<engine::GameObject> turialCharacterbtn;
    engine::Ref<engine::GameObject> turialRankbtn;
    engine::Ref<engine::GameObject> turialBoxbtn_lock;
    engine::Ref<engine::GameObject> turialCharacterbtn_lock;
    engine::Ref<engine::GameObject> turialRankbtn_lock;
    // Where the run's figure stands: the preview camera draws it into this area, between the
    // claim buttons and the new-run button (the backdrop leaves it to the camera).
    engine::Ref<engine::RectTransform> figureArea;
    // The stage behind the figure, a shade lighter than the results' backdrop.
    static constexpr engine::Color kFigureStage{0.12f, 0.17f, 0.31f, 1};

    // The results' figure, once placed, else null.
    static CharacterModel* Figure();
    // The preview camera on the figure in its area while the results show with the focus at
    // their full scale; off otherwise. True when it draws the figure.
    bool ShowFigure(bool show);
    bool figureShown() const { return figureShown_; }

    // Whether the run brought food for the baskets (their count-up shows before the coins').
    void CheckShowCountUpFood();
    bool hasBasketFood = false;
    // The claim and double buttons take taps when `b` and the run has coins.
    void SetClaimbtnActive(bool b);
    void SetDoubleBtnActive(bool b);
    // The subscription offer, when its own pacing lets it open now. The count-up does not ask
    // for it yet: over the results it would cover the claim button.
    void FreshSubscribePop();

private:
    engine::Routine CountUpCoins();
    engine::Routine CountUpFoods();
    engine::Routine UnlockNewRun();
    engine::Routine AfterShow();
    void FlyCoinAndLeave(int coins);
    // Shows or hides the ad banner for the results and, a moment later, moves the top bar under
    // a shown banner (back to its place without one).
    void InitBannerUI();
    engine::RectTransform* TopBar() const;
    engine::RectTransform* Panel();
    // Canvas units the top bar moves down under a banner, and the panel's top edge with it: the
    // panel's top rows start below the moved bar while its lowest top row stays clear of the
    // buttons at its foot.
    static constexpr float kBannerDrop = 140;
    static constexpr float kPanelDrop = 90;
    // Back to the main menu `seconds` of real time from now, once no popup is up (the screen
    // hidden meanwhile stays where the player took it).
    void LeaveForMenu(double seconds);
    engine::Routine LeaveForMenuAfter(double seconds);
    void ShowCounts(float score, float coins);
    void PlayCountSound(float factor);
    void StopCountSound();

    engine::RoutineHandle countUp_;
    engine::RoutineHandle leave_;
    bool hasBeenSetupAfterAGame = false;
    bool bound_ = false;
    // The top bar's anchored position and the panel's top offset without a banner, as the
    // template placed them (taken at the first placement).
    engine::Vector2 topBarPlace_{0, 0};
    engine::Vector2 panelTop_{0, 0};
    bool placesTaken_ = false;
    bool figureShown_ = false;  // the results turned the preview camera on
    static engine::Ref<GameOverScreen> instance_;
};
