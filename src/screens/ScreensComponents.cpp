/*
 * Connects the screens to the libraries beneath them in two ways: it registers component types
 * under string names, and it fills callback slots that those libraries call to show tips, popups
 * and effects without knowing the screen classes. RegisterScreensComponents is the entry point and
 * runs InstallServices near its end. The lambdas capture nothing and look up their managers when
 * they are called, so they can be installed before a manager object exists. Where a manager is
 * missing, most hooks do nothing, while the claim hooks settle the reward at once and flyGoods
 * returns false.
 */
#include "screens/ScreensComponents.h"

#include "character/CharacterHooks.h"
#include "core/CoreServices.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/BoardButton.h"
#include "powerups/attachments/BoardPreview.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "rewards/CardStacks.h"
#include "rewards/GameDataConflictTip.h"
#include "rewards/GoodsRewardTip.h"
#include "rewards/LackIngredientVideoTip.h"
#include "rewards/OpenCardPopup.h"
#include "rewards/ReminderVideoPopup.h"
#include "rewards/wheels/KeyWheel.h"
#include "screens/videos/BubbleRewardPopup.h"
#include "rewards/wheels/LotteryPopups.h"
#include "screens/videos/FreeVideoOffers.h"
#include "screens/videos/VideoOfferTips.h"
#include "powerups/pickups/SprintVideoTip.h"
#include "screens/videos/GetFreeRewardPopup.h"
#include "screens/shop/NotEnoughCurencyPopup.h"
#include "screens/shop/NotEnoughMoneyCNPopUp.h"
#include "screens/shop/NotEnoughMoneyPopUp.h"
#include "screens/shop/ShopHelpers.h"
#include "screens/shop/ShopScreen.h"
#include "screens/shop/UICardCellItem.h"
#include "screens/shop/UpgradeScreen.h"
#include "rewards/RewardAdState.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "rewards/TipMotion.h"
#include "rewards/UnlockTips.h"
#include "rewards/boxes/BoxComponents.h"
#include "run/Game.h"
#include "run/RunnerRoot.h"
#include "run/track/TrackController.h"
#include "screens/boards/BoardButtons.h"
#include "screens/boards/HelmScreen.h"
#include "screens/boards/HelmetSelectButton.h"
#include "screens/basket/BasketCoutUpPopUp.h"
#include "screens/basket/RunCollectIngredientItem.h"
#include "screens/meta/AchievementScreen.h"
#include "screens/meta/DailyLandingPopup.h"
#include "screens/meta/MissionPopup.h"
#include "screens/meta/TaskPopup.h"
#include "screens/results/BragPopups.h"
#include "screens/results/GameOverScreen.h"
#include "screens/results/ResultsServices.h"
#include "screens/results/WeeklyBest.h"
#include "social/SocialServices.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/IngameScreen.h"
#include "ui/widgets/CharacterLevelHelper.h"
#include "ui/widgets/CoinBoxSizer.h"
#include "ui/widgets/EnhancelScrollView.h"
#include "ui/widgets/ScrollingTextLabel.h"
#include "ui/widgets/CoinsAnimation.h"
#include "ui/widgets/ScoreCounterSoundPlayer.h"
#include "ui/widgets/UIEffectsManage.h"
#include "screens/battlepass/BattlePassPopUp.h"
#include "screens/offers/OffersComponents.h"
#include "profile/ProfileServices.h"
#include "social/RealNamePopup.h"

namespace screens {

namespace {

// Fills the hook slots by plain assignment, so a second run replaces a lambda instead of adding
// another beside it. A slot has one holder at a time: assigning the same slot elsewhere later
// would silently take over from the lambda set here.
void InstallServices() {
    // The missing amount the paying code hands the not-enough notice (which does not show it).
    EconomyServices::notEnoughSetInfo = [](int missing) {
        NotEnoughMoneyPopUp::Instance().SetInfo(missing);
    };
    // Around the fast-go jump: out of the pause popup into the in-run screen, the jump's score
    // tip shown until the flash fades.
    TrackController::fastGoScreen.begin = [] {
        // Only an open PausePopup is taken down. Under another popup, or with none open, the
        // screens stay as they are and just the score tip below is shown.
        if (UIScreenController* c = UIScreenController::InstanceOrNull();
            c != nullptr && c->GetCurrentPopupName() == "PausePopup") {
            // Set before ClosePopup, so whatever runs while the popup closes already finds the
            // flag raised.
            if (Game* g = Game::Instance()) g->isPauseOutctl = true;
            c->ClosePopup();
            c->PushScreen("IngameUI");
        }
        // Shown whether or not a popup was closed, and ahead of the lookup below, which takes the
        // banner object from the TipManager and sets its starting point only if it carries a
        // HeadFly_SocreBgTip.
        TipManager::ShowTip(TipManager::TipMode::HeadFly_SocreBg);
        // The banner counts up from the score now towards half the best score.
        if (TipManager* t = TipManager::instance())
            if (engine::GameObject* g = t->headFly_SocreBg.Get())
                if (auto* banner = g->GetComponent<HeadFly_SocreBgTip>()) banner->SetDelatPoint();
    };
    // The counterpart of begin, which sets no end time for the tip. The mode here must stay the
    // same as the one shown there, or the banner would be left standing.
    TrackController::fastGoScreen.closeTip = [] {
        TipManager::CloseTip(TipManager::TipMode::HeadFly_SocreBg);
    };
    // The economy and the core libraries each have their own slot for the same tip, so both have
    // to be filled.
    EconomyServices::showNetErrorTip = [] { TipManager::ShowTip(TipManager::TipMode::NetError); };
    CoreServices::showNetErrorTip = [] { TipManager::ShowTip(TipManager::TipMode::NetError); };
    SocialServices::showFirstLoginReward = [](const std::vector<GoodsData>& goods) {
        TipManager::ShowTip(TipManager::TipMode::ClaimReward_facebookreward, goods,
                            GoodsRewardPos::FbLoginReward);
    };
    // Visitors' and minors' purchases wait for the spending tip; a minor's paid price counts.
    SocialServices::showPayTip = [](bool isVisitor, int age, int billingId) {
        TipManager::ShowTip(TipManager::TipMode::VisitorAndYoungPayTip, isVisitor, age, billingId);
    };
    // The callback is moved on to HoldPurchase, which from then on holds the means to answer the
    // purchase. Its return value goes straight back to the economy code.
    EconomyServices::purchaseGate = [](int billingId, std::function<void(bool)> decide) {
        return RealNameLimits::HoldPurchase(billingId, std::move(decide));
    };
    RealNameLimits::InstallPaymentListener();
    ProfileServices::countPlayTime = [](float seconds) { RealNameLimits::CountPlayTime(seconds); };
    // A card bag picked up in the run: its banner, one bag of that kind.
    PowerupHooks::showCardBagTip = [](int cardBagType) {
        // The hook's parameter is a plain int, so the power-up code needs no reward enum. The cast
        // checks no range: callers must pass the number of a real CardBagType.
        TipManager::ShowTip(TipManager::TipMode::BounsCardBagTip,
                            static_cast<CardBagType>(cardBagType), 1);
    };
    // The sling's tilt hint on the in-run screen (the cached one, shown or not).
    PowerupHooks::showTiltHint = [](bool show) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr) return;
        // The cast gives null when nothing is cached under that name or the cached screen is of
        // another type, and the hint is then skipped.
        if (auto* s = dynamic_cast<IngameScreen*>(c->GetScreenFromCache("IngameUI")))
            s->ShowWavePhone(show);
    };
    EconomyServices::showDinnerFoodTip = [] {
        TipManager::ShowTip(TipManager::TipMode::DinnerFoodTip);
    };
    EconomyServices::showMissionCompleteTip = [](MissionContentType list, MissionType type,
                                                 int idx) {
        // Only the Achieve list has a tip of its own; a mission from any other list is announced
        // with the task tip. The list is still passed along, because type and idx alone do not
        // tell which list they belong to.
        TipManager::ShowTip(list == MissionContentType::Achieve
                                ? TipManager::TipMode::AchieveCompleteTip
                                : TipManager::TipMode::TaskCompleteTip,
                            list, type, idx);
    };
    // The third argument is dropped, so the tip gets just the level and unlockchar. showLevelUpTip
    // further down opens the same tip with -1 in place of unlockchar.
    EconomyServices::showUnlockTip = [](int level, int unlockchar, bool) {
        TipManager::ShowTip(TipManager::TipMode::UnlockTip, level, unlockchar);
    };
    EconomyServices::showNoSymbolTip = [](SymbolType symbol) {
        TipManager::ShowTip(TipManager::TipMode::NoSymbolTip, symbol);
    };
    // Goods wait on the claim display for the player's claim; while the tip layer is not there
    // (start-up, headless) they are credited at once rather than dropped.
    EconomyServices::showClaimReward = [](const std::vector<GoodsData>& goods, GoodsRewardPos pos,
                                          Action claimed) {
        TipManager* tips = TipManager::instance();
        // Both the manager and its claim display have to be there. The callback is moved only
        // inside this branch, which returns, so the fallback below still has it intact.
        if (tips != nullptr && tips->claimRewardTip.Get() != nullptr) {
            TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, pos, false,
                                std::move(claimed));
            return;
        }
        // In the fallback the callback runs first and the goods are credited after it, so the
        // callback must not count on the goods being in the player's balance yet.
        if (claimed) claimed();
        if (XGlobal* x = XGlobal::instance()) x->ClaimGoodsReward(goods, pos, false);
    };
    // For rewards whose callback does the crediting itself. It differs from showClaimReward in the
    // fallback, which runs the callback but leaves out ClaimGoodsReward; calling that as well
    // would pay the same goods twice.
    EconomyServices::showClaimRewardCreditedByAction =
        [](const std::vector<GoodsData>& goods, GoodsRewardPos pos, Action claimed) {
            TipManager* tips = TipManager::instance();
            // An empty list also takes the direct way: there is nothing to display, but the
            // callback still has to run.
            if (tips != nullptr && tips->claimRewardTip.Get() != nullptr && !goods.empty()) {
                TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, pos, false,
                                    std::move(claimed));
                // Has to follow ShowTip directly, since it refers to the batch that call has just
                // handed over. Another claim shown in between would become the last batch and be
                // marked in its place.
                if (GoodsRewardTip* t = tips->claimRewardTip.Get()) t->LastBatchCreditedByAction();
                return;
            }
            if (claimed) claimed();
        };
    ScreenServices::showTutorialHand = [](engine::Vector3 at, const std::string& dir,
                                          engine::GameObject* target) {
        TipManager::ShowTip(TipManager::TipMode::TutorialHandTip, at, dir, target);
    };
    // Takes the target as well, so the close request names the same object that the hand was shown
    // for.
    ScreenServices::closeTutorialHand = [](engine::GameObject* target) {
        TipManager::CloseTip(TipManager::TipMode::TutorialHandTip, target);
    };
    // The menu's bursts: a price paid, a character unlocked, an upgrade of power.
    EconomyServices::payEffect = [](PriceType price, engine::Vector3 at) {
        // The effects are decoration: without a UIEffectsManage the burst is left out and the
        // payment or unlock that asked for it goes on unaffected.
        if (UIEffectsManage* fx = UIEffectsManage::Instance()) fx->PayEffect(price, at);
    };
    EconomyServices::playCharUnlock = [](engine::Vector3 at) {
        if (UIEffectsManage* fx = UIEffectsManage::Instance()) fx->Play_CharUnlock(at);
    };
    EconomyServices::playCharUpgradePower = [](engine::Vector3 at) {
        if (UIEffectsManage* fx = UIEffectsManage::Instance()) fx->Play_CharUpgradePower(at);
    };
    CharacterHooks::runnerEffect = [](CharacterHooks::RunnerEffect effect) {
        UIEffectsManage* fx = UIEffectsManage::Instance();
        if (fx == nullptr) return;
        // There is no default case, so a value without a case here plays nothing. A new
        // RunnerEffect needs its own line.
        switch (effect) {
            case CharacterHooks::RunnerEffect::Dodge: fx->Play_Char_Dodge(); break;
            case CharacterHooks::RunnerEffect::Jump: fx->Play_Char_Jump(); break;
            case CharacterHooks::RunnerEffect::Slide: fx->Play_Char_Slide(); break;
            case CharacterHooks::RunnerEffect::FallInWater: fx->Play_CharFallInWater(); break;
        }
    };
    // Returns the new background under the given parent, or null when there is no effects manager
    // or its SceneBg is unset. Callers have to be ready for null.
    RunSceneHooks::makeSceneBg = [](engine::Transform* parent) -> engine::GameObject* {
        UIEffectsManage* fx = UIEffectsManage::Instance();
        if (fx == nullptr || fx->SceneBg.empty()) return nullptr;
        return fx->SceneBg.Instantiate(parent);
    };
    ScreenServices::weekBest = [] { return WeeklyBest::EffectiveWeekBest(); };
    // The board celebration's figure carries the unlocked board, as the board factory dresses it.
    ScreenServices::dressCelebrationBoard = [](engine::GameObject& holder, Helmets::HelmType kind) {
        // The celebration figure passes no animation and asks for no animation update, whereas
        // changeMenuHelmet below forwards both choices from its caller.
        if (HelmetModelPreviewFactory* factory = HelmetModelPreviewFactory::Instance())
            factory->ChangeHelmet(kind, &holder, nullptr, false);
    };
    ScreenServices::changeMenuHelmet = [](engine::GameObject& helmetRoot, Helmets::HelmType kind,
                                          engine::Animation* animation, bool updateAnimation) {
        if (HelmetModelPreviewFactory* factory = HelmetModelPreviewFactory::Instance())
            factory->ChangeHelmet(kind, &helmetRoot, animation, updateAnimation);
    };
    ScreenServices::showOlderPlayerRewardTip = [] {
        TipManager::ShowTip(TipManager::TipMode::OlderNewVersionReward, 0, 0);
    };
    ScreenServices::setupResultsScreen = [](UIBaseScreen& screen) {
        // The framework knows the screen only as a UIBaseScreen. The cast picks out the results
        // screen, and any other screen passes through untouched. The part before the chest is set
        // up ahead of the part after it.
        if (auto* results = dynamic_cast<GameOverScreen*>(&screen)) {
            results->SetupBeforeChest();
            results->SetupAfterChest();
        }
    };
    // Returns true once a flight has been started and false when none was. On false the arrived
    // callback has not been called and is dropped with the parameter, so a caller that credits or
    // refreshes on arrival must do that work itself.
    RewardServices::flyGoods = [](std::string_view flyType, engine::Vector3 from,
                                  engine::Vector3 to, std::function<void()> arrived) {
        // The type comes in as text so that the reward library needs no fly_type. A name that does
        // not parse becomes None, which the next line treats as nothing to fly.
        const fly_type type = engine::EnumParse<fly_type>(flyType, true).value_or(fly_type::None);
        if (CoinsAnimation::Instance() == nullptr || type == fly_type::None) return false;
        // From here the animation owns the arrived callback, so the caller must not expect it to
        // have run by the time this hook returns.
        CoinsAnimation::Play(type, from, to, 8, 0.03f, nullptr, false, std::move(arrived));
        return true;
    };
    // Reaching level 5, for example, shows UnlockTip with 5 and -1: the level is announced with no
    // unlockchar to go with it.
    CharacterLevelHelper::showLevelUpTip = [](int level) {
        TipManager::ShowTip(TipManager::TipMode::UnlockTip, level, -1);
    };
    // The trait skill's extra baskets are counted as baskets of the run.
    ResultsServices::pickFoodBasket = [] {
        if (Game* g = Game::Instance()) g->PickFoodBasket();
    };
    RewardServices::refreshTopBar = [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->RefreshTopUICoinGemNum();
    };
    RewardServices::topScreenFocus = [](bool focus) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr) return;
        // One slot serves both directions, so a caller that takes the focus away with false has to
        // give it back with a later true.
        if (focus)
            c->TopScreenGainFocus();
        else
            c->TopScreenLooseFocus();
    };
    // Gives the point on the top bar that flying goods head for. Gems and box keys go to the gem
    // text, coins and experience to the coin text. For BoxKey and Exp the id is ignored; for Money
    // it decides between the two.
    RewardServices::goodsTarget = [](GoodsType type, GoodsId id) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        engine::Text* t = nullptr;
        if (c != nullptr) {
            if (type == GoodsType::Money && id == GoodsId::Gem) t = c->GetTopUIGemTxt();
            if (type == GoodsType::BoxKey) t = c->GetTopUIGemTxt();
            if ((type == GoodsType::Money && id == GoodsId::Coin) || type == GoodsType::Exp)
                t = c->GetTopUICoinTxt();
        }
        // Goods with no counter on the bar, a missing controller and a missing text all end here
        // with a default Vector3. Money with an id other than Gem or Coin is one such case.
        return t != nullptr ? t->transform().position() : engine::Vector3();
    };
}

}  // namespace

// The string is the key a type is registered under, and here it repeats the class name. It is
// separate from the C++ name, so renaming a class does not change the key, while editing the
// string does. Several of these types are also what the hooks in InstallServices look for, as
// noted below.
void RegisterScreensComponents() {
    // Nearly every tip hook goes through this type. Its instance is also what the claim hooks test
    // for before they choose between display and fallback.
    engine::ComponentRegistry::Register<TipManager>("TipManager");
    engine::ComponentRegistry::Register<TipMotion>("TipMotion");
    // The board popup and its buy button and counter.
    engine::ComponentRegistry::Register<HelmetPopup>("HelmetPopup");
    engine::ComponentRegistry::Register<BuyHelmetButton>("BuyHelmetButton");
    engine::ComponentRegistry::Register<UIHelmetUpdateLabel>("UIHelmetUpdateLabel");
    engine::ComponentRegistry::Register<ScrollingTextLabel>("ScrollingTextLabel");
    engine::ComponentRegistry::Register<EnhancelScrollView>("EnhancelScrollView");
    engine::ComponentRegistry::Register<EnhanceItem>("EnhanceItem");
    engine::ComponentRegistry::Register<CoinBoxSizer>("CoinBoxSizer");
    engine::ComponentRegistry::Register<HelmetSelectButton>("HelmetSelectButton");
    engine::ComponentRegistry::Register<HelmScreen>("HelmScreen");
    engine::ComponentRegistry::Register<HelmetThemeButton>("HelmetThemeButton");
    // The in-run display's board button.
    engine::ComponentRegistry::Register<HelmetButtonHelp>("HelmetButtonHelp");
    // The in-run display's run-start headstart offer.
    engine::ComponentRegistry::Register<SlideinPowerupHelper>("SlideinPowerupHelper");
    engine::ComponentRegistry::Register<SliderPowerUpNew>("SliderPowerUpNew");
    // The offer closes when the revive popup comes up over the run.
    static engine::Event<const std::string&, bool>::Token offerToken = 0;
    // The token is static so that it outlives the call. If registration runs again, the earlier
    // listener is removed before the new one is added, and the offer does not hear each screen
    // twice.
    UIScreenController::OnScreenOpened.Remove(offerToken);
    // Every opened screen's name is passed on, and ScreenDidChange decides which ones matter. The
    // offer is looked up at the time of the event, so the listener holds no pointer to an offer
    // that may be gone.
    offerToken = UIScreenController::OnScreenOpened.Add([](const std::string& name, bool) {
        if (SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance())
            offer->ScreenDidChange(name);
    });
    engine::ComponentRegistry::Register<CheckFastGoVideoPopUp>("CheckFastGoVideoPopUp");
    // The claim display itself: while the TipManager has no live reference to one, rewards are
    // settled without being shown.
    engine::ComponentRegistry::Register<GoodsRewardTip>("GoodsRewardTip");
    engine::ComponentRegistry::Register<GameDataConflictTip>("GameDataConflictTip");
    engine::ComponentRegistry::Register<RewardAdBtn>("RewardAdBtn");
    engine::ComponentRegistry::Register<RewardAdBtnMask>("RewardAdBtnMask");
    engine::ComponentRegistry::Register<RewardAdStateManager>("RewardAdStateManager");
    // The type setupResultsScreen casts to; a results screen built on another class would not be
    // set up by that hook.
    engine::ComponentRegistry::Register<GameOverScreen>("GameOverScreen");
    // flyGoods returns false as long as there is no instance of this one, and the basket popup
    // sends its ingredients to the bag through it.
    engine::ComponentRegistry::Register<CoinsAnimation>("CoinsAnimation");
    engine::ComponentRegistry::Register<ScoreCounterSoundPlayer>("ScoreCounterSoundPlayer");
    // Holds the effects behind the pay, unlock, upgrade and runner hooks, and the SceneBg template
    // that makeSceneBg copies.
    engine::ComponentRegistry::Register<UIEffectsManage>("UIEffectsManage");
    engine::ComponentRegistry::Register<NewHighScoreHandler>("NewHighScoreHandler");
    engine::ComponentRegistry::Register<UIPreBragPopupHelper>("UIPreBragPopupHelper");
    engine::ComponentRegistry::Register<BragPopup>("BragPopup");
    engine::ComponentRegistry::Register<ReminderVideoPopup>("ReminderVideoPopup");
    engine::ComponentRegistry::Register<Lotteryitem>("Lotteryitem");
    engine::ComponentRegistry::Register<LuckyTurntable>("LuckyTurntable");
    engine::ComponentRegistry::Register<LotteryPopup>("LotteryPopup");
    engine::ComponentRegistry::Register<ScoreLotteryPopUp>("ScoreLotteryPopUp");
    engine::ComponentRegistry::Register<LotteryButtonHelp>("LotteryButtonHelp");
    engine::ComponentRegistry::Register<WheelSurfPopup>("WheelSurfPopup");
    engine::ComponentRegistry::Register<MainBubbleRewardPopUp>("MainBubbleRewardPopUp");
    engine::ComponentRegistry::Register<NotEnoughMoneyCNPopUp>("NotEnoughMoneyCNPopUp");
    // Receives the missing amount through the notEnoughSetInfo hook.
    engine::ComponentRegistry::Register<NotEnoughMoneyPopUp>("NotEnoughMoneyPopUp");
    engine::ComponentRegistry::Register<NotEnoughCurencyPopup>("NotEnoughCurencyPopup");
    engine::ComponentRegistry::Register<ShopScreen>("ShopScreen");
    engine::ComponentRegistry::Register<UICardCellItem>("UICardCellItem");
    engine::ComponentRegistry::Register<SliderSelectOfferlistinShop>("SliderSelectOfferlistinShop");
    engine::ComponentRegistry::Register<CoinButtonHelper>("CoinButtonHelper");
    engine::ComponentRegistry::Register<ListTitleComponentHelper>("ListTitleComponentHelper");
    engine::ComponentRegistry::Register<CoinScreen>("CoinScreen");
    engine::ComponentRegistry::Register<OpenShop>("OpenShop");
    engine::ComponentRegistry::Register<UpgradeScreen>("UpgradeScreen");
    engine::ComponentRegistry::Register<UpgradeHelper>("UpgradeHelper");
    engine::ComponentRegistry::Register<BuyButtonIngame>("BuyButtonIngame");
    engine::ComponentRegistry::Register<PurchaseUpdater>("PurchaseUpdater");
    engine::ComponentRegistry::Register<ShopBackgroundScreen>("ShopBackgroundScreen");
    engine::ComponentRegistry::Register<CharacterLevelHelper>("CharacterLevelHelper");
    engine::ComponentRegistry::Register<OpenCardPopup>("OpenCardPopup");
    // The battle-pass season, its ladder rows and the medal pass purchase.
    engine::ComponentRegistry::Register<BattlePassPopUp>("BattlePassPopUp");
    engine::ComponentRegistry::Register<BattlePassRewardItem>("BattlePassRewardItem");
    engine::ComponentRegistry::Register<BuyMedalPopUp>("BuyMedalPopUp");
    engine::ComponentRegistry::Register<CardStackItem>("CardStackItem");
    engine::ComponentRegistry::Register<DragOpenCardHandler>("DragOpenCardHandler");
    engine::ComponentRegistry::Register<DragCardStackHandler>("DragCardStackHandler");
    // Its rows are RunCollectIngredientItem components, registered separately further down; the
    // popup needs both types to show a reward.
    engine::ComponentRegistry::Register<BasketCoutUpPopUp>("BasketCoutUpPopUp");
    engine::ComponentRegistry::Register<RewardVideoBtnHelper>("RewardVideoBtnHelper");
    engine::ComponentRegistry::Register<FreeCountDownShow>("FreeCountDownShow");
    engine::ComponentRegistry::Register<WatchFreeViewPopup>("WatchFreeViewPopup");
    engine::ComponentRegistry::Register<FreeViewBox>("FreeViewBox");
    engine::ComponentRegistry::Register<CloseShopVideoTip>("CloseShopVideoTip");
    engine::ComponentRegistry::Register<LackIngredientVideoTip>("LackIngredientVideoTip");
    engine::ComponentRegistry::Register<showTaskItem>("showTaskItem");
    engine::ComponentRegistry::Register<RewardBubbleVideoBtnHelper>("RewardBubbleVideoBtnHelper");
    engine::ComponentRegistry::Register<GetFreeRewardPopup>("GetFreeRewardPopup");
    engine::ComponentRegistry::Register<RunCollectIngredientItem>("RunCollectIngredientItem");
    engine::ComponentRegistry::Register<UnlockTip>("UnlockTip");
    // The fast-go hook looks for this component on the tip object; without it the banner appears
    // but gets no starting point.
    engine::ComponentRegistry::Register<HeadFly_SocreBgTip>("HeadFly_SocreBgTip");
    engine::ComponentRegistry::Register<AskRemove_adTip>("AskRemove_adTip");
    engine::ComponentRegistry::Register<OlderUpgradeVersionReward>("OlderUpgradeVersionReward");
    engine::ComponentRegistry::Register<RestorePurchaseHelper>("RestorePurchaseHelper");
    engine::ComponentRegistry::Register<UnlockNewScreenPopup>("UnlockNewScreenPopup");
    // The reward boxes keep their own list of types, so a new box component belongs in that
    // function and not here.
    RegisterBoxComponents();
    // The menu's sign-in ladder and missions popup, with their rows.
    engine::ComponentRegistry::Register<DailyLandingPopup>("DailyLandingPopup");
    engine::ComponentRegistry::Register<DailyLandingHelp>("DailyLandingHelp");
    engine::ComponentRegistry::Register<MissionPopup>("MissionPopup");
    engine::ComponentRegistry::Register<TaskPopup>("TaskPopup");
    engine::ComponentRegistry::Register<MissionItem>("MissionItem");
    // The achievement screen and its cells.
    engine::ComponentRegistry::Register<AchievementScreen>("AchievementScreen");
    engine::ComponentRegistry::Register<AchievementCell>("AchievementCell");
    // Runs after the registrations above, so the types the hooks rely on are known before any hook
    // can be called.
    InstallServices();
    offers::RegisterOffersComponents();
}

}  // namespace screens
