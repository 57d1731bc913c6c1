/*
 * Runs the end-of-run results as a view over `results`, which holds the payout and decides what is
 * paid, while the code here animates labels, toggles buttons and places the figure. Awake wires
 * the buttons and hands `results` a set of callbacks, so control passes both ways between the two.
 * Show activates the results; SetupBeforeChest and then SetupAfterChest start a chain of routines
 * that counts up food, then score and coins. The handles `countUp_` and `leave_` let a tap, Hide
 * or a new Show cut those routines short. The preview camera is shared with other screens, so the
 * figure is checked again whenever focus, scale or visibility changes.
 */
#include "screens/results/GameOverScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/model/CharacterModel.h"
#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "native/SorvoSdk.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/RewardAdState.h"
#include "rewards/RewardServices.h"
#include "run/Game.h"
#include "run/RunnerRoot.h"
#include "run/objects/Coin.h"
#include "social/SettingsPopup.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/SaveMeManager.h"
#include "ui/run/UISliderInController.h"
#include "ui/widgets/ScoreCounterSoundPlayer.h"

// Awake fills this only while it reads null, so the first screen to awake keeps the slot and a
// second one leaves it alone.
engine::Ref<GameOverScreen> GameOverScreen::instance_;

namespace {

// A label the template leaves unset is skipped, so callers need no null test of their own.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// Builds the string from the character first, because adding a char to an int would be plain
// arithmetic. Prefixed('x', 3) gives "x3".
std::string Prefixed(char prefix, int n) {
    std::string s(1, prefix);
    s += std::to_string(n);
    return s;
}

// The interpolated value as the count-up shows it: rounded, halves to the even neighbour.
std::string Counted(float v) {
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

void SetActive(const engine::Ref<engine::GameObject>& g, bool active) {
    if (engine::GameObject* o = g.Get()) o->SetActive(active);
}

// Changes only whether the button takes taps, not whether it is visible; SetActive decides that.
// An object without a Selectable is left as it is.
void SetInteractable(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get())
        if (auto* s = o->GetComponent<engine::Selectable>()) s->interactable = on;
}

}  // namespace

// Pairs the editor-set fields with their names, odd spellings included. `scoreCounterSoundPlayer`
// is not listed because Init fetches or adds it.
void GameOverScreen::Reflect(engine::FieldList<GameOverScreen>& f) {
    ReflectBaseScreen(f);
    f("scoreLabel", &GameOverScreen::scoreLabel)(
        "scoreBoosterTxt", &GameOverScreen::scoreBoosterTxt)("collectedCoinLabel",
                                                             &GameOverScreen::collectedCoinLabel)(
        "collectedCoinLabel_Double", &GameOverScreen::collectedCoinLabel_Double)(
        "claimBtnCion", &GameOverScreen::claimBtnCion)("doubleClaimBtnCion",
                                                       &GameOverScreen::doubleClaimBtnCion)(
        "scoreAdditionTxt", &GameOverScreen::scoreAdditionTxt)(
        "coinAdditionTxt", &GameOverScreen::coinAdditionTxt)("ClaimBtn", &GameOverScreen::ClaimBtn)(
        "DoubleBtn", &GameOverScreen::DoubleBtn)("LotteryBtn", &GameOverScreen::LotteryBtn)(
        "highScoreTip", &GameOverScreen::highScoreTip)(
        "normalScoreTip", &GameOverScreen::normalScoreTip)("basketFoodInfoPanel",
                                                           &GameOverScreen::basketFoodInfoPanel)(
        "runGetFoodNum", &GameOverScreen::runGetFoodNum)(
        "foodNumSlider", &GameOverScreen::foodNumSlider)("sliderNum", &GameOverScreen::sliderNum)(
        "boxesText", &GameOverScreen::boxesText)("boxFull", &GameOverScreen::boxFull)(
        "source", &GameOverScreen::source)("videoLoadingMaskObj",
                                           &GameOverScreen::videoLoadingMaskObj)(
        "levelHelper", &GameOverScreen::levelHelper)("yellow", &GameOverScreen::yellow)(
        "cardBagBtn", &GameOverScreen::cardBagBtn)("characterPortrait",
                                                   &GameOverScreen::characterPortrait);
    f("turialBoxbtn", &GameOverScreen::turialBoxbtn)(
        "turialCharacterbtn", &GameOverScreen::turialCharacterbtn)(
        "turialRankbtn", &GameOverScreen::turialRankbtn)(
        "turialBoxbtn_lock", &GameOverScreen::turialBoxbtn_lock)(
        "turialCharacterbtn_lock", &GameOverScreen::turialCharacterbtn_lock)(
        "turialRankbtn_lock", &GameOverScreen::turialRankbtn_lock);
    f("figureArea", &GameOverScreen::figureArea);
}

void GameOverScreen::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    // A second Awake must not bind again, or one tap could run its handler twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Panel/ClaimBtn", "ClaimClick", [this] { ClaimClick(); });
    BindButton("Panel/DoubleBtn", "DoubleOnClick", [this] { DoubleOnClick(); });
    BindButton("Panel/GoBtn", "OnStartNewRun", [this] { OnStartNewRun(); });
    BindButton("Panel/MenuBtn", "OnClose", [this] { OnClose(); });
    BindButton("Panel/RankBtn", "OnLeaderboard", [this] { OnLeaderboard(); });
    BindButton("Panel/Coins", "StopCoinsCountUp", [this] { StopCoinsCountUp(); });
    BindButton("Panel/CardBagBtn", "OnOpenCardShop", [this] { OnOpenCardShop(); });
    BindButton("Panel/NewBest/BragBtn", "OnBrag", [this] { OnBrag(); });
    BindButton("Panel/LotteryBtn", "OnLotteryPopup", [this] { OnLotteryPopup(); });
    // From here on come the hooks through which `results` reaches the screen and the UI framework
    // without knowing either. Those that capture `this` touch this screen's own widgets; the
    // others go through shared services.
    results.view.pushScreen = [](std::string_view s) {
        if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen(s);
    };
    results.view.pushPopup = [](std::string_view p) {
        if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(p);
    };
    results.view.canRemindVideo = [] {
        return engine::Resources::Exists(std::string(UIScreenController::kPopupFolder) +
                                         "ReminderVideoPopup");
    };
    // Despite its name, ShowLotteryBtn hides the claim, double and lottery buttons together, which
    // is what this hook needs.
    results.view.hideClaimButtons = [this] { ShowLotteryBtn(); };
    results.view.resetRevives = [] { SaveMeManager::ResetSaveMeForNewRun(); };
    // True only while the results are the top screen. Without a controller the answer is false.
    results.view.onResults = [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c != nullptr && c->GetTopScreenName() == "GameoverUI";
    };
    // A shown mask takes itself down after three seconds, so a video that never reports back
    // cannot leave the results covered. The delayed call holds a Ref and tests it, since the
    // screen may be gone by then.
    results.view.videoLoadingMask = [this](bool show) {
        SetActive(videoLoadingMaskObj, show);
        if (show)
            DelayInvoke::delayDo(
                [ref = engine::Ref<GameOverScreen>(this)] {
                    if (GameOverScreen* s = ref.Get()) SetActive(s->videoLoadingMaskObj, false);
                },
                3.0f, true);
    };
    // Doubling can happen once, so the double button stops taking taps here. The yellow stays on
    // the label until the next Show sets it back to white.
    results.view.showDoubledCoins = [this](int coins) {
        SetText(collectedCoinLabel, std::to_string(coins));
        if (engine::Text* t = collectedCoinLabel.Get()) t->color = yellow;
        SetDoubleBtnActive(false);
    };
}

void GameOverScreen::OnEnable() {
    SettingsPopup::IsInGameOver = true;
    // The button stays deaf until CountUpCoins enables it, by which time the payout is known.
    SetDoubleBtnActive(false);
    FreshCoin();
}

void GameOverScreen::OnDisable() {
    SettingsPopup::IsInGameOver = false;
}

// Acts on going to the background, not on coming back. A paused app may be ended without another
// call, so the coins are paid now; an inactive screen has nothing to pay.
void GameOverScreen::OnApplicationPause(bool paused) {
    if (paused && isActive()) results.PayBeforeExit();
}

void GameOverScreen::OnApplicationQuit() {
    if (isActive()) results.PayBeforeExit();
}

void GameOverScreen::Init() {
    UIBaseScreen::Init();
    // The count-ups' ticking sound; the screen brings its own when the template has none.
    scoreCounterSoundPlayer = gameObject().GetComponent<ScoreCounterSoundPlayer>();
    if (scoreCounterSoundPlayer.Get() == nullptr)
        scoreCounterSoundPlayer = gameObject().AddComponent<ScoreCounterSoundPlayer>();
}

void GameOverScreen::StopCountSound() {
    if (ScoreCounterSoundPlayer* s = scoreCounterSoundPlayer.Get()) s->StopScoreSound();
}

// `factor` is the progress of the running count, starting at 0 and rising towards 1.
void GameOverScreen::PlayCountSound(float factor) {
    if (ScoreCounterSoundPlayer* s = scoreCounterSoundPlayer.Get()) s->PlayCoinSound(factor);
}

void GameOverScreen::Show() {
    // The run's coins left on the track are taken back; the next run lays new ones.
    // (Looked up quietly: the menu scene has no run scene.)
    if (auto* pool = engine::FindObjectOfType<CoinPool>()) pool->OpencloseUpdate(false);
    // A new activation decides anew whether and when the results go back to the menu.
    if (leave_) StopRoutine(leave_);
    UIBaseScreen::Show();
    // Comes before the button set-up, the multiplier and the best-score captions below, which all
    // read what the results hold for this run.
    results.Activate();
    OpenStartInitBtn();
    RefreshCardBagBtn();
    StartRoutine(UnlockNewRun());
    // Slide-in banners wait while the results show.
    if (UISliderInController* slides = UISliderInController::Instance()) slides->Stop(true);
    if (engine::Text* t = scoreBoosterTxt.Get())
        t->text = Prefixed('x', results.Payout().Run().scoreMultiplier);
    SetActive(highScoreTip, results.NewBest());
    SetActive(normalScoreTip, !results.NewBest());
    // Undoes the yellow that a doubled payout may have left on the label in an earlier showing.
    if (engine::Text* t = collectedCoinLabel.Get()) t->color = engine::Color{1, 1, 1, 1};
    FreshCoin();
    if (CharacterLevelHelper* badge = levelHelper.Get()) badge->UpdateState({1, 1, 1});
    if (engine::Image* portrait = characterPortrait.Get()) {
        const PlayerInfo& p = PlayerInfo::Instance();
        portrait->sprite = CharacterModel::PortraitOf(p.currentCharacter(), p.currentThemeIndex());
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopCurrentMusic();
    // The cloud copy of the finished run (the mission check follows the count-ups' start).
    DelayInvoke::delayDo(
        [] {
            if (EconomyServices::sendLocalGameData) EconomyServices::sendLocalGameData(false);
        },
        2.0f, false);
    InitBannerUI();
    // The results show the run's figure themselves: the stage's runner goes out of sight until
    // the menu or a new run brings it back.
    if (Game::Instance() != nullptr) SetMaincharacterRootShow(false);
}

// Gives null when there is no badge, or when its parent is missing or not a RectTransform;
// InitBannerUI then leaves the bar alone.
engine::RectTransform* GameOverScreen::TopBar() const {
    // The level badge sits on the top bar.
    CharacterLevelHelper* badge = levelHelper.Get();
    if (badge == nullptr) return nullptr;
    return dynamic_cast<engine::RectTransform*>(badge->transform().parent());
}

engine::RectTransform* GameOverScreen::Panel() {
    engine::Transform* panel = transform().Find("Panel");
    return panel != nullptr ? dynamic_cast<engine::RectTransform*>(panel) : nullptr;
}

void GameOverScreen::InitBannerUI() {
    const bool banner = LocalDB::IsShowBannerInMain("F");  // shows or hides it
    // The places are taken once, before the first shift, and later shifts start from them. Show
    // and GainFocus both come through here: a bar at y = -20 goes to -160 under a banner and stays
    // at -160 on the next call. Reading the place afresh each time would push it on to -300.
    if (!placesTaken_) {
        placesTaken_ = true;
        if (engine::RectTransform* bar = TopBar()) topBarPlace_ = bar->anchoredPosition;
        if (engine::RectTransform* panel = Panel()) panelTop_ = panel->offsetMax();
    }
    // A moment later (real time), so the banner has taken its place: the top bar goes under it,
    // and the panel's top edge with it, so the caption and the rows below it stay clear of the
    // bar (those at the panel's foot stay where they are); without a banner both go back.
    DelayInvoke::delayDo(
        [ref = engine::Ref<GameOverScreen>(this), banner] {
            GameOverScreen* s = ref.Get();
            if (s == nullptr) return;
            if (engine::RectTransform* bar = s->TopBar())
                bar->anchoredPosition =
                    s->topBarPlace_ + engine::Vector2{0, banner ? -kBannerDrop : 0};
            if (engine::RectTransform* panel = s->Panel())
                panel->SetOffsetMax(s->panelTop_ + engine::Vector2{0, banner ? -kPanelDrop : 0});
        },
        0.04f, true);
}

// Started with the coin count-up, whether or not baskets came first. The one-second wait lets the
// results settle before the figure appears.
engine::Routine GameOverScreen::AfterShow() {
    co_await engine::WaitForSeconds(1.0);
    // The results model: the run's figure over the results.
    if (UIModelController* models = UIModelController::InstanceOrNull())
        models->ActivateGameOverModel();
    // Has to follow the activation above: Figure() returns null unless the GameOver model is the
    // current one, and ShowFigure then draws nothing.
    ShowFigure(true);
    if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
}

// Show starts this afresh for each showing. The delay keeps a tap left over from the run from
// starting another one at once.
engine::Routine GameOverScreen::UnlockNewRun() {
    co_await engine::WaitForSeconds(1.5);
    results.ResetInit = false;  // the new-run button works from here on
}

void GameOverScreen::Hide() {
    if (XGlobal* x = XGlobal::instance()) x->ShowBanner(false);
    // A stopped routine does not reach its own StopCountSound, so the ticking is ended by hand on
    // the next line.
    if (countUp_) StopRoutine(countUp_);
    StopCountSound();
    results.Hide();  // a hidden results screen has paid the run
    UIBaseScreen::Hide();
    if (UISliderInController* slides = UISliderInController::Instance()) slides->Stop(false);
    // The camera goes off while its model still exists; the models are cleared afterwards.
    ShowFigure(false);
    if (UIModelController* models = UIModelController::InstanceOrNull()) models->ClearModels();
}

// A popup may have spent coins, opened card bags or changed the banner, so everything that depends
// on them is read again.
void GameOverScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    FreshCoin();
    RefreshCardBagBtn();
    InitBannerUI();
    ShowFigure(true);  // back from a popup
}

void GameOverScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
    // A popup over the results: their figure's camera would paint its stage over the popup's
    // dimmed background (a popup with a preview of its own turns the camera on again).
    ShowFigure(false);
}

// The transform gets its new scale before ShowFigure runs, because ShowFigure reads that scale
// back and refuses a zero in x or y.
void GameOverScreen::SetRootScale(engine::Vector3 scale) {
    UIBaseScreen::SetRootScale(scale);
    transform().SetLocalScale(scale);
    if (engine::RectTransform* panel = Panel()) panel->SetLocalScale(scale);
    // Scaled away (a card bag opening over them), the results hide their figure too.
    ShowFigure(scale.x != 0 && scale.y != 0);
}

// The model controller serves several screens, so its cached model counts as the results' figure
// only while GameOver is the active model screen.
CharacterModel* GameOverScreen::Figure() {
    UIModelController* models = UIModelController::InstanceOrNull();
    if (models == nullptr ||
        models->currentActivatedScreenModel() != UIModelController::ModelScreen::GameOver)
        return nullptr;
    return models->CachedModel();
}

// Can be called at any moment and as often as needed: it works out from the current state whether
// the figure may be drawn. A call with true before AfterShow has activated the model simply
// returns false.
bool GameOverScreen::ShowFigure(bool show) {
    UIModelController* models = UIModelController::InstanceOrNull();
    if (models == nullptr) return false;
    const engine::Vector3 scale = transform().localScale();
    CharacterModel* figure = Figure();
    engine::RectTransform* area = figureArea.Get();
    // Drawing needs all of these together: the request, a figure, an area, an active and focused
    // screen, and a scale that is not zero. One missing condition turns the preview off, provided
    // this screen had turned it on.
    if (!show || figure == nullptr || area == nullptr || !isActive() || !hasFocus() ||
        scale.x == 0 || scale.y == 0) {
        // Only the results' own use of the camera is switched off here.
        if (figureShown_) models->ShowPreview(false);
        figureShown_ = false;
        return false;
    }
    // The area as laid out now (a banner may just have moved the panel's top).
    engine::UiSystem::UpdateLayout();
    // The area's pixels become fractions of the screen: x = 270 on a width of 1080 gives 0.25. The
    // size tests come first in the condition, so a zero width or height ends it before the
    // divisions run.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Rect r = area->screenRect();
    if (w <= 0 || h <= 0 ||
        !models->ShowPreviewIn({r.x / w, r.y / h, r.width / w, r.height / h}, kFigureStage)) {
        // Static, so the warning is logged once per process although focus and scale changes can
        // bring the code here many times.
        static bool logged = false;
        if (!logged)
            engine::Debug::LogWarning("GameOverScreen: the figure's area has no size on screen; "
                                      "the results show no figure");
        logged = true;
        figureShown_ = false;
        return false;
    }
    if (engine::GameObject* anchor = models->GameOverAnchor()) anchor->SetActive(true);
    models->FrameCamera();
    figureShown_ = true;
    return true;
}

// Together with the `step <= 12` passed by SetupAfterChest this gives three stages: at step 12 all
// three buttons are locked, at step 14 only the box button is open, and from step 17 on all are
// open.
void GameOverScreen::FreshTurial(bool islock) {
    SetActive(turialBoxbtn, !islock);
    SetActive(turialBoxbtn_lock, islock);
    const bool open = LocalDB::GetTutorialStep() > 16;
    SetActive(turialCharacterbtn, open);
    SetActive(turialCharacterbtn_lock, !open);
    SetActive(turialRankbtn, open);
    SetActive(turialRankbtn_lock, !open);
}

void GameOverScreen::FreshFullBox() {
    SetActive(boxFull, PlayerInfo::Instance().IsBoxFull());
}

// The counter is found by name below the button, so a template without a "Count" child shows the
// button without a number.
void GameOverScreen::RefreshCardBagBtn() {
    const GameOverResults::StockedBag bag = GameOverResults::FirstStockedBag();
    SetActive(cardBagBtn, bag.type != CardBagType::None);
    if (engine::GameObject* b = cardBagBtn.Get())
        if (engine::Transform* count = b->transform().Find("Count"))
            if (auto* t = count->gameObject().GetComponent<engine::Text>())
                t->text = std::to_string(bag.count);
}

void GameOverScreen::OnOpenCardShop() {
    results.OnOpenCardShop();
}

void GameOverScreen::OnBack() {
    results.OnBack();
}

// First of the two set-up steps. Despite its name the flag means that the second step is still
// due. The score label starts at the value the count-up will start from.
void GameOverScreen::SetupBeforeChest() {
    hasBeenSetupAfterAGame = true;
    SetText(scoreLabel, std::to_string(results.Payout().scoreFrom));
}

void GameOverScreen::SetupAfterChest() {
    // Runs once per SetupBeforeChest: the flag is cleared at the end, so a repeated call cannot
    // restart the count-up.
    if (!hasBeenSetupAfterAGame) return;
    const ResultsPayout& p = results.Payout();
    // Both buttons show the final amount, bonus included, before the count-up gets there: 150
    // coins read "x150" on claim and "x300" on double.
    SetText(claimBtnCion, Prefixed('x', p.addtionCoinsTo));
    SetText(doubleClaimBtnCion, Prefixed('x', 2 * p.addtionCoinsTo));
    if (engine::Text* t = scoreAdditionTxt.Get()) t->gameObject().SetActive(false);
    if (engine::Text* t = coinAdditionTxt.Get()) t->gameObject().SetActive(false);
    // Two count-ups at once would write the same labels in turn, so one still running from before
    // is stopped first.
    if (countUp_) StopRoutine(countUp_);
    CheckShowCountUpFood();
    const bool baskets = hasBasketFood;
    // Before the box phase of the tutorial the box, character and rank buttons stay locked.
    FreshTurial(LocalDB::GetTutorialStep() <= 12);
    // Up to tutorial step 12 the food panel is skipped even when baskets were picked, and the
    // coins count up straight away.
    if (baskets && LocalDB::GetTutorialStep() > 12) {
        SetActive(basketFoodInfoPanel, true);
        countUp_ = StartRoutine(CountUpFoods());
    } else {
        SetActive(basketFoodInfoPanel, false);
        countUp_ = StartRoutine(CountUpCoins());
        StartRoutine(AfterShow());  // with baskets it waits for their count-up
    }
    hasBeenSetupAfterAGame = false;
}

// The doubled label rounds the doubled value, not the rounded one: at 10.3 coins the labels read
// "10" and "+21".
void GameOverScreen::ShowCounts(float score, float coins) {
    SetText(scoreLabel, Counted(score));
    SetText(collectedCoinLabel, Counted(coins));
    std::string doubled(1, '+');
    doubled += Counted(2 * coins);
    SetText(collectedCoinLabel_Double, doubled);
}

engine::Routine GameOverScreen::CountUpFoods() {
    // The baskets were credited at the activation; this only shows them.
    const FoodBasketPlan plan = results.BasketPlan();
    const FoodBasketOutcome& out = results.Baskets();
    SetText(runGetFoodNum, std::to_string(plan.curFoodAddNum));
    SetText(boxesText, Prefixed('+', out.boxesAdded));
    // The full marker shows exactly while every box slot is taken.
    SetActive(boxFull, out.boxesRefused > 0 || PlayerInfo::Instance().IsBoxFull());
    co_await engine::WaitForSeconds(0.5);
    float shown = 0;
    // At least 1, so neither the fill ratio nor the "n/need" text ever has a zero below the line.
    const float need = static_cast<float>(std::max(1, plan.getCardNeedFood));
    // Drains the picked food to zero over 0.9 seconds: with 40 picked, the label reads 20 at 0.45
    // seconds. The loop ends without drawing the end point, hence the "0" written after it.
    for (float t = 0; t < 0.9f; t += engine::Time::deltaTime()) {
        SetText(runGetFoodNum, Counted(static_cast<float>(plan.curFoodAddNum) * (1 - t / 0.9f)));
        co_await engine::NextFrame();
    }
    SetText(runGetFoodNum, "0");
    // One pass per fill of the bar. With a need of 10, 7 food from before, two fills and 4 kept,
    // the bar runs from 7 to 10 and then from 0 to 4. With a single fill it runs from 7 straight
    // to the kept food.
    for (int i = 0; i < plan.getCardNum; ++i) {
        const bool last = i == plan.getCardNum - 1;
        const float from = i == 0 ? static_cast<float>(plan.preFoodNum) : 0;
        // The last fill ends on the food carried over, with the food of boxes that found
        // every slot occupied (the bar then stays full).
        const float to = last ? static_cast<float>(out.foodKept) : need;
        // Earlier fills take about two thirds of a second, the last a full second.
        for (float f = 0; f < 1; f += engine::Time::deltaTime() * (last ? 1.0f : 1.5f)) {
            shown = from + (to - from) * f;
            // Kept food can exceed the need when boxes were refused, so the bar is capped at full
            // while the text may read "12/10".
            if (engine::Image* img = foodNumSlider.Get())
                img->fillAmount = std::min(1.0f, ResultsPayout::SafeRatio(shown, need));
            std::string n = std::to_string(static_cast<int>(shown));
            n += "/";
            n += std::to_string(static_cast<int>(need));
            SetText(sliderNum, n);
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitForSeconds(0.8);
    SetActive(basketFoodInfoPanel, false);
    StartRoutine(AfterShow());
    // The handle now names the coin routine, so a skip tap or Hide stops that one instead of this
    // routine, which ends here.
    countUp_ = StartRoutine(CountUpCoins());
}

// Ingredients count as well as food, so a basket that brought only ingredients still opens the
// panel.
void GameOverScreen::CheckShowCountUpFood() {
    hasBasketFood =
        results.BasketPlan().curFoodAddNum > 0 || !results.Baskets().ingredients.empty();
}

// A run without coins keeps the button deaf whatever the caller passes.
void GameOverScreen::SetClaimbtnActive(bool b) {
    SetInteractable(ClaimBtn, b && results.Payout().HasCoins());
}

void GameOverScreen::SetDoubleBtnActive(bool b) {
    SetInteractable(DoubleBtn, b && results.Payout().HasCoins());
}

void GameOverScreen::FreshSubscribePop() {
    LocalDB::ShowSubScribe();
}

engine::Routine GameOverScreen::CountUpCoins() {
    const ResultsPayout& p = results.Payout();
    const bool coins = p.HasCoins() && !results.coinClaimed();
    // The buttons take taps while the numbers still run, so a player can claim without waiting. A
    // payout already claimed keeps them off.
    SetClaimbtnActive(!results.coinClaimed());
    SetDoubleBtnActive(!results.coinClaimed());
    // The video button's own look (no network, no video) still decides when it can be used.
    if (coins)
        if (engine::GameObject* d = DoubleBtn.Get())
            if (auto* video = d->GetComponent<RewardAdBtn>())
                if (RewardAdBtnMask* mask = video->getRewardAdBtnMask()) mask->updateMaskActive();
    // Derived from the collected coins alone and used for both passes, so the bonus pass lasts as
    // long as the first.
    const float countTime = ResultsPayout::CountTime(p.collectedCoinsTo);
    // Set before the wait below, so a tap on the coins can already skip the count during that
    // pause.
    results.countingUpCoins = true;
    ShowCounts(static_cast<float>(p.scoreFrom), 0);
    co_await engine::WaitForSeconds(1.2);
    // `f` grows before the labels are drawn, so the last pass draws with `f` at 1 or just above.
    // With a count time of 2 seconds at 60 frames per second it takes about 120 steps.
    for (float f = 0; f < 1;) {
        PlayCountSound(f);
        f += engine::Time::deltaTime() / countTime;
        ShowCounts(ResultsPayout::SmoothStep(static_cast<float>(p.scoreFrom),
                                             static_cast<float>(p.scoreTo), f),
                   ResultsPayout::SmoothStep(0, static_cast<float>(p.collectedCoinsTo), f));
        co_await engine::NextFrame();
    }
    // The second pass runs only for a run with a bonus. It picks up at the totals where the first
    // pass stopped and climbs to the final ones.
    if (p.scoreAddition != 0 || p.coinAddition != 0) {
        if (p.scoreAddition != 0)
            if (engine::Text* t = scoreAdditionTxt.Get()) {
                t->gameObject().SetActive(true);
                // Rounded rather than cut off, so a product that comes out as 28.9999 reads "29%"
                // and not "28%".
                t->text =
                    std::to_string(static_cast<int>(std::lround(p.scoreAddition * 100))) + "%";
            }
        if (p.coinAddition != 0)
            if (engine::Text* t = coinAdditionTxt.Get()) {
                t->gameObject().SetActive(true);
                t->text = std::to_string(static_cast<int>(std::lround(p.coinAddition * 100))) + "%";
            }
        co_await engine::WaitForSeconds(0.2);
        for (float f = 0; f < 1;) {
            PlayCountSound(f);
            f += engine::Time::deltaTime() / countTime;
            ShowCounts(ResultsPayout::SmoothStep(static_cast<float>(p.scoreTo),
                                                 static_cast<float>(p.addtionScoresTo), f),
                       ResultsPayout::SmoothStep(static_cast<float>(p.collectedCoinsTo),
                                                 static_cast<float>(p.addtionCoinsTo), f));
            co_await engine::NextFrame();
        }
    }
    StopCountSound();
    // The exact integers replace the animated values. A float holds whole numbers exactly only up
    // to 16,777,216, so a larger score could be slightly off while counting.
    SetText(scoreLabel, std::to_string(p.addtionScoresTo));
    SetText(collectedCoinLabel, std::to_string(p.addtionCoinsTo));
    // From here on a tap on the coins does nothing, since StopCoinsCountUp tests this flag first.
    results.countingUpCoins = false;
    co_await engine::WaitForSeconds(0.6);
    // With coins to claim, the screen stays and waits for the player.
    if (!p.HasCoins()) {
        // Nothing to claim: back to the menu by itself.
        LeaveForMenu(0.8);
    }
}

// A new request replaces the pending one, so at most one departure is under way and the latest
// delay counts.
void GameOverScreen::LeaveForMenu(double seconds) {
    if (leave_) StopRoutine(leave_);
    leave_ = StartRoutine(LeaveForMenuAfter(seconds));
}

engine::Routine GameOverScreen::LeaveForMenuAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // A popup opened from the results (the brag offer) is closed first: the menu does not
    // inherit it.
    co_await engine::WaitUntil([] {
        // A missing controller ends the wait too, or the routine would never finish.
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c == nullptr || c->popupQueue().empty();
    });
    // Looked up again, because the controller may have changed during the wait. The name test
    // keeps OnClose from running when the player has already moved to another screen.
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr && c->GetTopScreenName() == "GameoverUI") OnClose();
}

// Both branches end with OfferLottery, after the lottery button has been switched off, so its
// answer is the one that stands. A run without coins shows neither claim nor double.
void GameOverScreen::OpenStartInitBtn() {
    if (!results.Payout().HasCoins()) {
        ShowLotteryBtn();
        OfferLottery();
        return;
    }
    SetActive(ClaimBtn, true);
    SetActive(DoubleBtn, LocalDB::IsShowToGetRemoteConfig(
                             static_cast<int>(RemoteConfigVideoAndBilling::Video_GameOver_Enable)));
    if (engine::Text* t = collectedCoinLabel_Double.Get()) t->gameObject().SetActive(false);
    SetActive(LotteryBtn, false);
    OfferLottery();
}

// The video is asked for once per call; one that becomes ready later brings the button up at the
// next call.
void GameOverScreen::OfferLottery() {
    // The lottery wheel is paid by a video: offered while one is ready. (Its remote-config item
    // only counts the showings: it ships switched off, which would hide the wheel for good.)
    SetActive(LotteryBtn, SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag));
}

// Clears the whole claim area. A caller that wants the lottery button back calls OfferLottery
// afterwards, as OpenStartInitBtn does.
void GameOverScreen::ShowLotteryBtn() {
    SetActive(ClaimBtn, false);
    SetActive(DoubleBtn, false);
    if (engine::Text* t = collectedCoinLabel_Double.Get()) t->gameObject().SetActive(false);
    SetActive(LotteryBtn, false);
}

void GameOverScreen::CloseLotteryBtn() {
    SetActive(LotteryBtn, false);
}

void GameOverScreen::SetLotteryEffect(bool isshow) {
    if (engine::GameObject* l = LotteryBtn.Get())
        if (engine::Transform* fx = l->transform().Find("VFX_UI_StarFlash"))
            fx->gameObject().SetActive(isshow);
}

void GameOverScreen::ClaimClick() {
    // The difference in Paid() is what this tap really paid. Going from 0 to 150 flies 150 coins;
    // when nothing new is paid it is 0 and the screen leaves without a flight.
    const int before = results.Payout().Paid();
    results.ClaimClick();
    FlyCoinAndLeave(results.Payout().Paid() - before);
}

void GameOverScreen::StopCoinsCountUp() {
    if (!results.countingUpCoins) return;
    // The routine is stopped before the final numbers are written, or its next frame would
    // overwrite them with half-counted ones.
    if (countUp_) StopRoutine(countUp_);
    StopCountSound();
    const ResultsPayout& p = results.Payout();
    SetText(scoreLabel, std::to_string(p.addtionScoresTo));
    SetText(collectedCoinLabel, std::to_string(p.addtionCoinsTo));
    const int before = p.Paid();
    results.StopCoinsCountUp();  // the skip pays the full amount
    FlyCoinAndLeave(results.Payout().Paid() - before);
}

// The screen leaves whether or not coins can fly. The callback holds a Ref, because the flight may
// end after the screen is gone.
void GameOverScreen::FlyCoinAndLeave(int coins) {
    auto leave = [ref = engine::Ref<GameOverScreen>(this)] {
        GameOverScreen* s = ref.Get();
        if (s == nullptr) return;
        s->FreshCoin();
        s->LeaveForMenu(0.2);
    };
    engine::Text* target = coinAmount.Get();
    if (coins > 0 && RewardServices::flyGoods && target != nullptr) {
        // Without a `source` object the flight starts at the screen's own position.
        const engine::Vector3 from =
            source.Get() != nullptr ? source.Get()->transform().position() : transform().position();
        // A true result means the flight has taken over and will call `leave` itself; calling it
        // here as well would restart the timer. On false the call below does it at once.
        if (RewardServices::flyGoods("Coin", from, target->transform().position(), leave)) return;
    }
    leave();
}

void GameOverScreen::DoubleOnClick() {
    results.DoubleOnClick();
}

void GameOverScreen::VideoTipBack() {
    results.VideoTipBack();
}

void GameOverScreen::OnStartNewRun() {
    results.OnStartNewRun();
}

// Reached from the menu button and from the timed departure, so both leave by the same path.
void GameOverScreen::OnClose() {
    results.OnClose();
}

void GameOverScreen::OnLeaderboard() {
    // The flash effect is switched off before another screen or popup opens over the results.
    SetLotteryEffect(false);
    results.OnLeaderboard();
}

void GameOverScreen::OnBrag() {
    // Only a new best is worth bragging about; the caption (and its button) shows only then.
    if (!results.NewBest()) return;
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("PreBragPopup");
}

void GameOverScreen::OnLotteryPopup() {
    SetLotteryEffect(false);
    results.OnLotteryPopup();
}
