/*
 * Fills in and answers several tips, a popup and a cooldown label: level-up or bought character,
 * run score, remove-ads question, version compensation, newly opened city. Buttons are bound by
 * their path in the template during Awake, and the tips' handlers close through
 * TipManager::CloseTip instead of hiding their own object. What is shown is read from shared state
 * (GlobalData's tables, the player's profile, stored preferences) at the time of showing.
 * GlobalData and the screen controller may be absent, so they are tested before use, and a text or
 * object the template leaves unset is skipped.
 */
#include "rewards/UnlockTips.h"

#include <string>

#include "character/Runner.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "screens/videos/FreeVideoOffers.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"
#include "ui/run/SaveMePopup.h"

using Self::PlayerPrefsSelfSelf;

namespace {

// Builds a multiplier label: 3 gives "x3".
std::string XText(int n) {
    std::string s(1, 'x');
    s += std::to_string(n);
    return s;
}

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

void SetLabel(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* l = t.Get()) l->text = text;
}

// Binds the button at `path` below `root` to `op`; a missing button is skipped.
template <class T>
void Bind(T* self, std::string_view path, void (T::*op)()) {
    // The listener keeps the bare `self` pointer, so the component has to live as long as its
    // button can be clicked. Each call adds another listener: binding the same button twice would
    // run the handler twice per click.
    if (engine::Transform* t = self->transform().Find(path))
        if (auto* b = t->gameObject().template GetComponent<engine::Button>())
            b->onClick.AddListener([self, op] { (self->*op)(); });
}

std::string Localised(std::string_view key) {
    LanguageManager* lm = LanguageManager::Instance();
    // Without a language manager the key itself is returned, so a label shows the key and not a
    // blank.
    return lm ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

}  // namespace

// ---------------------------------------------------------------- UnlockTip

void UnlockTip::Reflect(engine::FieldList<UnlockTip>& f) {
    f("levelTxt", &UnlockTip::levelTxt)("scoreTxt", &UnlockTip::scoreTxt)(
        "scoreNextTxt", &UnlockTip::scoreNextTxt)("LevelupPanel", &UnlockTip::LevelupPanel)(
        "level", &UnlockTip::level)("level_next", &UnlockTip::level_next)(
        "level_ok", &UnlockTip::level_ok)("unlockCharPanel", &UnlockTip::unlockCharPanel)(
        "unlocksTxt", &UnlockTip::unlocksTxt);
}

// The close button and the character panel's OK share OnClose, which hands CloseTip a plain false.
// The level panel's OK and Next hand it LevelOpensSomething() instead.
void UnlockTip::Awake() {
    Bind(this, "CloseBtn", &UnlockTip::OnClose);
    Bind(this, "LevelupPanel/level_ok/OkBtn", &UnlockTip::OnClickOk);
    Bind(this, "LevelupPanel/level_next/NextBtn", &UnlockTip::Levelup_Next);
    Bind(this, "LevelupPanel/level_next/RunBtn", &UnlockTip::trackToRun);
    Bind(this, "LevelupPanel/level_next/CookBtn", &UnlockTip::foodToCook);
    Bind(this, "UnlockCharPanel/OkBtn", &UnlockTip::OnClose);
}

void UnlockTip::Show(int curLevel, int unlockchar) {
    // -1 means a plain level-up. Any other value shows the character panel, and curLevel, the dish
    // list and the unlock flags are then left untouched.
    if (unlockchar == -1) {
        SetActive(unlockCharPanel, false);
        showlevelup(curLevel);
        return;
    }
    // A bought character: the level-up panel stays hidden (showUnlockchar); the tip says what
    // was unlocked instead of standing empty over the screen.
    SetActive(LevelupPanel, false);
    SetActive(unlockCharPanel, true);
}

void UnlockTip::showlevelup(int curLevel) {
    const int playerLevel = XGlobal::GetPlayerCurLevel();
    // Levels from 99 up share one event: level 98 sends "level_98", level 120 sends "level_99".
    // The event follows the player's current level, while the rest of the method works on the
    // curLevel passed in.
    const std::string event = playerLevel >= 99 ? "level_99" : "level_" + std::to_string(playerLevel);
    OzmiCloud::Instance().Statistics("", "", event, 0, 0);

    shownLevel = curLevel;
    // Cleared first, so that without GlobalData the list is empty and does not keep the dishes of
    // the last showing. The lookup depends on the character in use as well as on the level.
    curLevelFoodList.clear();
    if (GlobalData* d = GlobalData::Instance())
        curLevelFoodList = d->GetFoodUnlockListAtPlayerLevel(
            static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()), curLevel);
    _isfoodunlock = !curLevelFoodList.empty();
    _istrackunlock = false;
    curunlockinfo = nullptr;
    // The first city whose level equals curLevel wins and the search stops, so one city at most is
    // announced. curunlockinfo points into GlobalData and owns nothing; it must not be used after
    // that object is gone.
    if (GlobalData* d = GlobalData::Instance()) {
        for (const UnlockLevelInfo* info : {&d->UnlockWestInfo, &d->UnlockVeniceInfo,
                                            &d->UnlockRelicInfo}) {
            if (curLevel == info->unlockcharlevel) {
                _istrackunlock = true;
                curunlockinfo = info;
                break;
            }
        }
    }
    SetLabel(levelTxt, std::to_string(curLevel));
    // For curLevel 5 the two labels read "x4" and "x5", the multiplier before and after the
    // level-up.
    SetLabel(scoreTxt, XText(curLevel - 1));
    SetLabel(scoreNextTxt, XText(curLevel));

    // What the level opens, one name a line: the dishes, then the city.
    std::string opens;
    for (const Food* f : curLevelFoodList) {
        if (!opens.empty()) opens += "\n";
        opens += f->LanguageKey_Name.empty() ? f->name : Localised(f->LanguageKey_Name);
    }
    // GlobalData needs no null test here, because _istrackunlock is set only when it was found
    // above. The city is told by the address of its entry, not by its contents, so whatever is
    // neither West nor Venice counts as Relic; a further city needs its own case here and in the
    // loop above.
    if (_istrackunlock) {
        GlobalData* d = GlobalData::Instance();
        const char* key = curunlockinfo == &d->UnlockWestInfo     ? "NAME_WEST"
                          : curunlockinfo == &d->UnlockVeniceInfo ? "NAME_WATER"
                                                                  : "NAME_RELIC";
        if (!opens.empty()) opens += "\n";
        opens += Localised(key);
    }
    // Written even when nothing opens, since the empty string wipes the names left from an earlier
    // showing.
    SetLabel(unlocksTxt, opens);

    SetActive(LevelupPanel, true);
    SetActive(level, true);
    // Exactly one of the two button groups is on: Next, Run and Cook when a dish or a city opens,
    // the single OK otherwise.
    const bool next = _isfoodunlock || _istrackunlock;
    SetActive(level_next, next);
    SetActive(level_ok, !next);
}

// Tests the player's current level, not shownLevel. Ingredients and level rewards count here but
// not in showlevelup, so the result can be true while the plain OK group is showing.
bool UnlockTip::LevelOpensSomething() const {
    const int lv = XGlobal::GetPlayerCurLevel();
    return !CheckLevelFood(lv).empty() || !CheckUnlockIngredient(lv).empty() ||
           CheckLevelScreen(lv) != nullptr || CheckLevelReward(lv) != nullptr;
}

void UnlockTip::Hide() {
    gameObject().SetActive(false);
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Only over the run screen is the game set going again, by restoring the time scale and
    // lifting the pause. Over other screens time is left as it is.
    if (c != nullptr && c->GetTopScreenName() == "IngameUI") {
        engine::Time::SetTimeScale(1);
        if (Game* g = Game::Instance()) g->TriggerPause(false);
    }
}

void UnlockTip::OnClose() {
    // The last argument travels as std::any, which keeps the exact type: it has to stay a bool, as
    // an int 0 would not be read back by a cast to bool.
    TipManager::CloseTip(TipManager::TipMode::UnlockTip, nullptr, {}, false);
}

void UnlockTip::OnClickOk() {
    TipManager::CloseTip(TipManager::TipMode::UnlockTip, nullptr, {}, LevelOpensSomething());
}

void UnlockTip::Levelup_Next() {
    TipManager::CloseTip(TipManager::TipMode::UnlockTip, nullptr, {}, LevelOpensSomething());
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Past this point only a player on the dinner screen whose level opens a city goes on; the
    // level info tip is then closed as well and the bottom bar's button 2 is pressed. In the other
    // cases closing the tip is all that happens.
    if (c == nullptr || c->GetTopScreenName() != "DinnerScreen") return;
    if (CheckLevelScreen(XGlobal::GetPlayerCurLevel()) == nullptr) return;
    TipManager::CloseTip(TipManager::TipMode::LevelInfo);
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->OnClickButtonByIndex(2);
}

void UnlockTip::Food_Next() {
    if (_istrackunlock) SetActive(level, false);
}

void UnlockTip::trackToRun() {
    TipManager::CloseTip(TipManager::TipMode::UnlockTip, nullptr, {}, false);
    // An empty name means no popup is open, so ClosePopup is called only when there is one. This
    // comes before the start, so the run does not begin with that popup still up.
    if (UIScreenController* c = UIScreenController::InstanceOrNull();
        c != nullptr && !c->GetCurrentPopupName().empty())
        c->ClosePopup();
    TapStartOnClick();
}

void UnlockTip::TapStartOnClick() {
    SorvoSdk::Instance().TrackEvent("Main_GoBtn_Click", "");
    if (XGlobal* x = XGlobal::instance()) x->RequestHighScoreRankList();
    if (Game* g = Game::Instance()) {
        // Cleared before StartGame, so the starting run finds no lottery bonus left from earlier.
        g->scoreLotteryAdd = 0;
        g->StartGame();
    }
}

void UnlockTip::foodToCook() {
    TipManager::CloseTip(TipManager::TipMode::UnlockTip, nullptr, {}, false);
}

// Collects the dishes that open exactly at `lv`: level 7 finds those with 7 and none of the
// earlier ones. The pointers lead into GlobalData's own list and become invalid if that list is
// changed or reloaded. Without GlobalData the result is empty.
std::vector<const Food*> UnlockTip::CheckLevelFood(int lv) {
    std::vector<const Food*> out;
    if (GlobalData* d = GlobalData::Instance())
        for (const Food& f : d->foodList)
            if (f.unlockNum == lv) out.push_back(&f);
    return out;
}

// Works like CheckLevelFood, with the same limit on how long the pointers hold, but compares
// unlockLevel.
std::vector<const Ingredient*> UnlockTip::CheckUnlockIngredient(int lv) {
    std::vector<const Ingredient*> out;
    if (GlobalData* d = GlobalData::Instance())
        for (const Ingredient& i : d->ingredientList)
            if (i.unlockLevel == lv) out.push_back(&i);
    return out;
}

// Searches in the reverse order of showlevelup, so the two name the same city as long as no two
// cities share a level. Null means that the level opens none.
const UnlockLevelInfo* UnlockTip::CheckLevelScreen(int lv) {
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return nullptr;
    for (const UnlockLevelInfo* info : {&d->UnlockRelicInfo, &d->UnlockVeniceInfo,
                                        &d->UnlockWestInfo})
        if (info->unlockcharlevel == lv) return info;
    return nullptr;
}

// Returns the first entry for the level, so a second one for the same level is never reached. The
// pointer leads into GlobalData's list.
const LevelRewardData* UnlockTip::CheckLevelReward(int lv) {
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return nullptr;
    for (const LevelRewardData& r : d->levelRewardDataList)
        if (r.levelIdx == lv) return &r;
    return nullptr;
}

// ---------------------------------------------------------------- score banner

void HeadFly_SocreBgTip::Reflect(engine::FieldList<HeadFly_SocreBgTip>& f) {
    f("scoreTxt", &HeadFly_SocreBgTip::scoreTxt)("MultipeTxt", &HeadFly_SocreBgTip::MultipeTxt)(
        "normalparent", &HeadFly_SocreBgTip::normalparent)("bannerparent",
                                                           &HeadFly_SocreBgTip::bannerparent);
}

void HeadFly_SocreBgTip::Show() {
    // Under the in-run ad banner's parent when that banner shows, else the normal one.
    const bool banner = LocalDB::IsShowBannerInGame() && !LocalDB::subscribed &&
                        LocalDB::GetTutorialStep() >= 2 &&
                        !SaveMeButton::videoRevived;
    engine::Transform* parent = banner ? bannerparent.Get() : normalparent.Get();
    // Moves the banner only when its parent really changes; an unset parent leaves it where it is.
    if (parent != nullptr && transform().parent() != parent) transform().SetParent(parent, false);
    gameObject().SetActive(true);
    SetLabel(MultipeTxt, XText(PlayerInfo::Instance().scoreMultiplier()));
    curTime = 0;
    curShowScore = GameStats::Instance().score();
    // Written here as well, because Update returns before it reaches the label while the time
    // scale is 0.
    SetLabel(scoreTxt, std::to_string(curShowScore));
}

// Works out the step Update adds per frame, 1.6 percent of the gap between the current score and
// half the best one. With a best of 10000 and a score of 1000 the gap is 4000 and the step 64. The
// step is not recomputed as the score moves.
void HeadFly_SocreBgTip::SetDelatPoint() {
    curShowScore = GameStats::Instance().score();
    const int half = PlayerInfo::Instance().highestScore() / 2;
    delatPoint = static_cast<float>(half - curShowScore) * 0.02f * 0.8f;
}

void HeadFly_SocreBgTip::Update() {
    // The step is per frame and not scaled by time, so a paused game has to be caught here or the
    // number would go on climbing.
    if (engine::Time::timeScale() == 0) return;
    const int half = PlayerInfo::Instance().highestScore() / 2;
    // Both limits are tested before the step is added, so the number may pass either by up to one
    // step. With a step of 64, a shown 1000 and a real score of 1010 it goes to 1064, then waits
    // until the real score gets there. Above half the best score it stops.
    if (half >= curShowScore && GameStats::Instance().score() >= curShowScore)
        curShowScore += static_cast<int>(delatPoint);
    SetLabel(scoreTxt, std::to_string(curShowScore));
}

void HeadFly_SocreBgTip::Hide() {
    gameObject().SetActive(false);
}

void HeadFly_SocreBgTip::OnClose() {
    TipManager::CloseTip(TipManager::TipMode::HeadFly_SocreBg);
}

// ---------------------------------------------------------------- remove-ads question

void AskRemove_adTip::Awake() {
    // What counts is that the key exists, not its value, so the 0 stored by StoreAnswered marks
    // the question as answered.
    IsFirstShow = !PlayerPrefsSelfSelf::HasKey("askremoveadtip");
    SetEnabled(false);  // no per-frame work
    Bind(this, "Window/CloseBtn", &AskRemove_adTip::Close);
    Bind(this, "Window/RemoveBtn", &AskRemove_adTip::RemoveAd);
}

void AskRemove_adTip::StoreAnswered() {
    PlayerPrefsSelfSelf::SetInt("askremoveadtip", 0);
    // Answered: the next showing is no longer the first, so its analytics events are not sent
    // again.
    IsFirstShow = false;
}

void AskRemove_adTip::Close() {
    // Sent before StoreAnswered, which clears the flag tested here.
    if (IsFirstShow) OzmiCloud::Instance().Statistics("", "", "RemoveAd_CloseAskAd", 0, 0);
    StoreAnswered();
    TipManager::CloseTip(TipManager::TipMode::AskRemove_adTip);
}

void AskRemove_adTip::RemoveAd() {
    if (IsFirstShow) OzmiCloud::Instance().Statistics("", "", "RemoveAd_ClickRemove", 0, 0);
    TipManager::CloseTip(TipManager::TipMode::AskRemove_adTip);
    // The message carries IsFirstShow, so StoreAnswered has to come after it; the other way round
    // receivers would be told false every time.
    MsgFacade::sendMsg(MsgType::RemoveADInSuperSale, IsFirstShow);
    StoreAnswered();
}

// ---------------------------------------------------------------- version compensation

void OlderUpgradeVersionReward::Reflect(engine::FieldList<OlderUpgradeVersionReward>& f) {
    f("rewrdIcon", &OlderUpgradeVersionReward::rewrdIcon)("rewardNum",
                                                          &OlderUpgradeVersionReward::rewardNum);
}

void OlderUpgradeVersionReward::Awake() {
    Bind(this, "Window/ClaimBtn", &OlderUpgradeVersionReward::ClaimUpVersionReward);
}

void OlderUpgradeVersionReward::UpdateDate(bool show) {
    gameObject().SetActive(show);
    // Rebuilt on hiding too, so the list is still filled after the tip is closed. Coins take slot
    // 0 and gems slot 1; an amount never stored counts as 0.
    goodsList = {
        {GoodsType::Money, GoodsId::Coin, PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateCoin", 0)},
        {GoodsType::Money, GoodsId::Gem, PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateGem", 0)}};
    // Every slot is switched off first, so a template with more slots than goods shows no leftover
    // icon or number.
    for (auto& i : rewrdIcon)
        if (engine::Image* img = i.Get()) img->gameObject().SetActive(false);
    for (auto& t : rewardNum)
        if (engine::Text* txt = t.Get()) txt->gameObject().SetActive(false);
    XGlobal* x = XGlobal::instance();
    for (size_t i = 0; i < goodsList.size(); ++i) {
        // A template with fewer slots than goods shows what it has.
        if (i >= rewrdIcon.size() || i >= rewardNum.size()) {
            // Static, so the error is logged once per process however often the tip is refreshed.
            static bool reported = false;
            if (!reported) engine::Debug::LogError("OlderUpgradeVersionReward: fewer reward slots than goods");
            reported = true;
            break;
        }
        const GoodsData& g = goodsList[i];
        if (engine::Image* img = rewrdIcon[i].Get()) {
            img->gameObject().SetActive(true);
            // The template's own icon stays where the good has no picture yet.
            const std::string sprite = x != nullptr ? x->GetGoodsSprite(g.goodsType, g.goodsId)
                                                    : std::string();
            // The existence test needs the folder and extension, while the image takes the bare
            // sprite name.
            if (!sprite.empty() && engine::Resources::Exists("Sprites/" + sprite + ".png"))
                img->sprite = sprite;
        }
        if (engine::Text* txt = rewardNum[i].Get()) {
            txt->gameObject().SetActive(true);
            txt->text = std::to_string(g.goodsNum);
        }
    }
}

void OlderUpgradeVersionReward::ClaimUpVersionReward() {
    // Read again for the analytics events only; the claim display below receives goodsList as
    // UpdateDate last filled it.
    const int coins = PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateCoin", 0);
    const int gems = PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdateGem", 0);
    SorvoSdk::Instance().TrackEvent("CoinGet_VerCompen", "CoinGet_VerCompen," + std::to_string(coins));
    OzmiCloud::Instance().Statistics("", "", "CoinGet_VerCompen", 0, coins);
    SorvoSdk::Instance().TrackEvent("GemGet_VerCompen", "GemGet_VerCompen," + std::to_string(gems));
    OzmiCloud::Instance().Statistics("", "", "GemGet_VerCompen", 0, gems);
    // The compensation tip is closed before the claim display opens, so the two are not asked to
    // show together.
    TipManager::CloseTip(TipManager::TipMode::OlderNewVersionReward);
    TipManager::ShowTip(TipManager::TipMode::ClaimReward, goodsList, GoodsRewardPos::CharacterScreen);
}

// ---------------------------------------------------------------- new-city popup

void UnlockNewScreenPopup::Reflect(engine::FieldList<UnlockNewScreenPopup>& f) {
    ReflectBaseScreen(f);
    f("screenNameLanguage", &UnlockNewScreenPopup::screenNameLanguage)(
        "westScreen", &UnlockNewScreenPopup::westScreen)(
        "veniceScreen", &UnlockNewScreenPopup::veniceScreen)(
        "relicScreen", &UnlockNewScreenPopup::relicScreen);
}

void UnlockNewScreenPopup::Awake() {
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
    BindButton("Window/GoBtn", "OnClickGo", [this] { OnClickGo(); });
}

void UnlockNewScreenPopup::ShowRunner(bool show) {
    if (IRunner* r = IRunner::Current()) r->RunnerTransform().gameObject().SetActive(show);
}

void UnlockNewScreenPopup::Show() {
    UIBaseScreen::Show();
    // The runner is hidden while the popup is up. Both button handlers bring it back, and any new
    // way of closing the popup has to do the same.
    ShowRunner(false);
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return;
    const int lv = XGlobal::GetPlayerCurLevel();
    // Holds references to the members, so the loop switches the popup's own pictures; the table
    // must not outlive this call.
    struct City {
        const UnlockLevelInfo& info;
        engine::Ref<engine::GameObject>& picture;
        const char* key;
    };
    for (const City& c : {City{d->UnlockWestInfo, westScreen, "NAME_WEST"},
                          City{d->UnlockVeniceInfo, veniceScreen, "NAME_WATER"},
                          City{d->UnlockRelicInfo, relicScreen, "NAME_RELIC"}}) {
        // Goes by the player's level at the time of showing. When no city matches, the pictures
        // and the name stay as they were.
        if (c.info.unlockcharlevel != lv) continue;
        SetActive(westScreen, false);
        SetActive(veniceScreen, false);
        SetActive(relicScreen, false);
        SetActive(c.picture, true);
        // The name is set through the text's LanguageLocal component in the stored language; a
        // text without that component keeps its wording.
        if (engine::Text* t = screenNameLanguage.Get())
            if (auto* local = t->gameObject().GetComponent<LanguageLocal>())
                local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), c.key, "", "");
        return;
    }
}

void UnlockNewScreenPopup::OnClickClose() {
    ShowRunner(true);
    if (MainScreen* m = MainScreen::instance()) m->freshChangeSceneBtn();
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void UnlockNewScreenPopup::OnClickGo() {
    // Same order as in OnClickClose, runner first and then the popup, and both are done before
    // StartGame, so the run starts with the runner active.
    ShowRunner(true);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
    if (XGlobal* x = XGlobal::instance()) x->RequestHighScoreRankList();
    if (Game* g = Game::Instance()) {
        g->scoreLotteryAdd = 0;
        g->StartGame();
    }
}

// ---------------------------------------------------------------- the free-view label

void RestorePurchaseHelper::Reflect(engine::FieldList<RestorePurchaseHelper>& f) {
    f("FreeDelayTime", &RestorePurchaseHelper::FreeDelayTime);
}

void RestorePurchaseHelper::Awake() {
    // Registers this label's key and cooldown length, which LabelText then asks about by the same
    // key.
    WatchFreeViewSystem::Instance().AddNewTime(timeKey, kCoolDownSeconds);
}

// Gives "CD 01:25" while the registry reports "01:25" left, and an empty string once the cooldown
// is over.
std::string RestorePurchaseHelper::LabelText() {
    const WatchFreeViewSystem& s = WatchFreeViewSystem::Instance();
    if (s.IsCoolingDownOver(timeKey)) return {};
    const std::string left = s.GetCoolingDownTime(timeKey);
    // No time left (the registry's entry ends a second after its free time) reads as over.
    if (left.empty() || left == "00:00") return {};
    std::string text = "CD ";
    text += left;
    return text;
}

void RestorePurchaseHelper::Update() {
    // Asked anew each frame, so the label counts down and empties by itself, with no event at the
    // end of the cooldown.
    if (engine::Text* t = FreeDelayTime.Get()) t->text = LabelText();
}
