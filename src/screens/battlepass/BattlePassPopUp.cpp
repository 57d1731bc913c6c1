/*
 * Turns the season text held in LocalDB into the battle-pass screen, pays out ladder claims and
 * sells the medal pass. BattlePassPopUp parses that text into dataList, and the recycled rows
 * reach the list through the popup's static instance, so a row stays unfilled while no popup
 * exists. A claim runs from a row through battlepass::Claim and ends in a refresh of the list. A
 * purchase travels as a PaySuccess message that both popups handle, each after a short delay.
 * Replies and delayed calls that need a popup hold a Ref and look it up again, because it may be
 * gone by the time they run.
 */
#include "screens/battlepass/BattlePassPopUp.h"

#include <chrono>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

using battlepass::ClaimResult;
using battlepass::Side;
using Self::PlayerPrefsSelfSelf;

engine::Ref<BattlePassPopUp> BattlePassPopUp::instance_;
engine::Event<const BattlePassPopUp::Shown&> BattlePassPopUp::OnShown;
engine::Event<const std::string&, int, const std::string&> BattlePassPopUp::OnClaim;
engine::Event<const std::string&> BuyMedalPopUp::OnBuy;
engine::Event<const std::string&, const std::string&> BattlePassPopUp::OnSeasonPicture;

namespace {

// Gives null for a path that is not in the template. SetActive and SetText build on this, so a
// prefab without some part is filled as far as it goes instead of stopping the rest.
engine::GameObject* Child(engine::Transform& t, std::string_view path) {
    engine::Transform* c = t.Find(path);
    return c ? &c->gameObject() : nullptr;
}

void SetActive(engine::Transform& t, std::string_view path, bool on) {
    if (engine::GameObject* g = Child(t, path)) g->SetActive(on);
}

void SetText(engine::Transform& t, std::string_view path, const std::string& value) {
    if (engine::GameObject* g = Child(t, path))
        if (auto* text = g->GetComponent<engine::Text>()) text->text = value;
}

// The names go out with OnClaim as plain text, so a listener comparing strings depends on this
// exact wording. The empty string after the switch is reached just for a value outside the listed
// cases.
const char* ClaimResultName(ClaimResult r) {
    switch (r) {
        case ClaimResult::Claimed: return "claimed";
        case ClaimResult::Locked: return "locked";
        case ClaimResult::AlreadyClaimed: return "already claimed";
        case ClaimResult::NeedsMedalPass: return "needs medal pass";
        case ClaimResult::UnknownReward: return "unknown reward";
    }
    return "";
}

}  // namespace

// ---------------------------------------------------------------- BattlePassPopUp

void BattlePassPopUp::Reflect(engine::FieldList<BattlePassPopUp>& f) {
    ReflectBaseScreen(f);
    f("scrollRect", &BattlePassPopUp::scrollRect)("seasonIndexText",
                                                   &BattlePassPopUp::seasonIndexText)(
        "seasonImg", &BattlePassPopUp::seasonImg)("seasonRemainsText",
                                                  &BattlePassPopUp::seasonRemainsText)(
        "medalLevel", &BattlePassPopUp::medalLevel)("medalSlider", &BattlePassPopUp::medalSlider)(
        "toNextMedalMeter", &BattlePassPopUp::toNextMedalMeter)(
        "buySuccess", &BattlePassPopUp::buySuccess)("buyBtn", &BattlePassPopUp::buyBtn);
}

// The bound_ guard makes a repeated Awake harmless: without it the mediator would be registered
// again and each button bound a second time. An instance that is still there keeps its place, so a
// second popup does not take the rows away from the first.
void BattlePassPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    if (instance_.Get() == nullptr) instance_ = engine::Ref<BattlePassPopUp>(this);
    MsgFacade::registorMediator(this, this);
    BindButton("Window/CloseBtn", "OnClickClosePop", [this] { OnClickClosePop(); });
    BindButton("Window/BuyBtn", "OnClickBuyMedal", [this] { OnClickBuyMedal(); });
}

// The instance is cleared only by the popup that holds it; a second popup being destroyed must not
// cut the rows off from the first one.
void BattlePassPopUp::OnDestroy() {
    MsgFacade::removeMediator(this);
    if (instance_.Get() == this) instance_ = {};
}

int64_t BattlePassPopUp::ClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               PlayerInfo::AppStartToNowServiceTime().time_since_epoch())
        .count();
}

// Parses the stored text afresh instead of reading a popup's fields, so BuyMedalPopUp can ask even
// when no ladder popup exists. Unknown server time, unreadable text and a season without an end
// all count as not active.
bool BattlePassPopUp::SeasonActive() {
    if (!LocalDB::getAppStartServiceTime) return false;
    const auto season = battlepass::ParseSeason(LocalDB::BattlePassData);
    if (!season || !season->endTimeMs) return false;
    // The end comes in milliseconds and the shift is in seconds, hence the division first. An end
    // of 7200500 ms with a shift of 3600 gives 3600.5. The comparison below is strict, so a season
    // whose end equals the current second is already over.
    const double end = *season->endTimeMs / 1000.0 - LocalDB::ServerTimeToAmericaTime;
    return end > static_cast<double>(ClockSeconds());
}

void BattlePassPopUp::ShowBuyButton() {
    if (engine::GameObject* b = buyBtn.Get()) b->SetActive(!battlepass::IsMedalPlayer());
}

// A second Show before Hide does nothing. hasShow is set ahead of the server-time check, so a
// popup opened without server time still counts as showing, although just the tip appears and the
// season parts are left unfilled.
void BattlePassPopUp::Show() {
    if (hasShow) return;
    hasShow = true;
    UIBaseScreen::Show();
    if (!LocalDB::getAppStartServiceTime) {
        TipManager::ShowTip(TipManager::TipMode::NetError);
        return;
    }
    // Update stands still until the parse below supplies an end again. Clearing picFailed_ gives a
    // picture that failed during the last showing one new attempt.
    getEndMedalTime = false;
    picFailed_.clear();
    ShowBuyButton();
    ShowBattlePassDate(LocalDB::BattlePassData);
}

// Clearing hasShow stops the clock in Update and lets a season reply that arrives later store its
// text without redrawing a hidden popup.
void BattlePassPopUp::Hide() {
    hasShow = false;
    if (SpirraScrollRect* s = scrollRect.Get()) s->ClearCells();
    UIBaseScreen::Hide();
}

// A label carrying a LanguageLocal is written through its key, with a and b as the values for the
// text; the fallback is used just for a label without that component. A null label is accepted, so
// callers can pass an unset template field straight in.
void BattlePassPopUp::SetLocalized(engine::Text* text, std::string_view key, std::string_view a,
                                   std::string_view b, const std::string& fallback) {
    if (text == nullptr) return;
    if (auto* local = text->gameObject().GetComponent<LanguageLocal>()) {
        local->ReplaceTextLanguage("", key, a, b);
        return;
    }
    text->text = fallback;
}

// Reads one season text and fills the header, the ladder and the clock from it. It runs at each
// showing and again for a reply that arrives while the popup shows. An empty text returns before
// dataList is touched, so the ladder on screen keeps its rows; an unreadable one empties both the
// list and its cells.
void BattlePassPopUp::ShowBattlePassDate(const std::string& obj) {
    if (obj.empty()) {
        GlobalInit::LogError("Request BattlePass Data is Null!");
        return;
    }
    dataList.clear();
    battlepass::ParseFailure failure{};
    const auto season = battlepass::ParseSeason(obj, &failure);
    if (!season) {
        if (SpirraScrollRect* s = scrollRect.Get()) s->ClearCells();
        GlobalInit::Log("Get Data failed");
        return;
    }
    if (!season->hasData) return;
    if (!season->pic.empty()) LoadImage(season->pic);
    // The end can be placed on the season clock only with the server time. Without it the method
    // asks for the time and leaves before any row is filled.
    if (season->endTimeMs) {
        if (!LocalDB::getAppStartServiceTime) {
            TipManager::ShowTip(TipManager::TipMode::NetError);
            LocalDB::RequestTimeServer(0);
            return;
        }
        endMedalTimeSeconds = *season->endTimeMs / 1000.0 - LocalDB::ServerTimeToAmericaTime;
        getEndMedalTime = true;
    }
    // The list has to be in place before RefillCells, since the cells look up their rows in
    // dataList. rewardAllNum is also needed further down, where a season reset uses it as the
    // number of levels to clear.
    dataList = season->rows;
    rewardAllNum = static_cast<int>(dataList.size());
    const int meters = PlayerInfo::Instance().BattlePassMeter();
    const battlepass::Progress p = battlepass::ProgressOf(dataList, meters);
    if (SpirraScrollRect* s = scrollRect.Get()) {
        // One cell more than there are levels, because cell 0 is the header: 30 levels make 31
        // cells, and cell 30 shows dataList[29].
        s->totalCount = rewardAllNum + 1;
        s->RefillCells(0);
        // The offset grows by 216 for each row, so a scrollRow of 3 places the list at 648.
        s->TestPos({0, static_cast<float>(p.scrollRow * 216)});
    }
    if (engine::Text* t = medalLevel.Get()) t->text = std::to_string(p.levelShown);
    if (engine::Image* i = medalSlider.Get()) i->fillAmount = p.fill;
    if (p.atMax)
        SetLocalized(toNextMedalMeter.Get(), "Text_Cond_Max", "", "", "Max Level");
    else
        SetLocalized(toNextMedalMeter.Get(), "Text_Cond", std::to_string(p.toNext), "",
                     "再奔跑" + std::to_string(p.toNext) + "米");
    std::string seasonText;
    // A season number that differs from the stored one starts a reset. With nothing stored yet the
    // comparison is against an empty string, so the first numbered season a device sees also
    // resets.
    if (season->season) {
        seasonText = *season->season;
        if (seasonText != PlayerPrefsSelfSelf::GetString("MedalSeason", "")) {
            // Stored before the reset: the reset requests the season again and its reply comes
            // back through this method. Were the old number still stored then, the same season
            // would be reset and requested over and over.
            PlayerPrefsSelfSelf::SetString("MedalSeason", seasonText);
            RestBattlePassDate();
        }
        SetLocalized(seasonIndexText.Get(), "Text_GoMaedal", seasonText, "",
                     "跑酷勋章第" + seasonText + "赛季");
    }
    OnShown.Invoke(Shown{p.levelShown, p.toNext, p.atMax, p.fill,
                         PlayerInfo::Instance().BattlePassMeter(), seasonText});
}

// Skips an address that is already shown, already asked for or failed during this showing, so
// repeated parses of one season start a single download.
void BattlePassPopUp::LoadImage(const std::string& path) {
    if (path.empty() || path == picShown_ || path == picAsked_ || path == picFailed_) return;
    const bool web = path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0;
    if (!web || !CoreServices::downloadAvatar) {
        GlobalInit::Log("BattlePass: season picture is not a web address; kept as it was");
        // Remembering the refused address makes the next call with it return at the top, so the
        // log gets one line for it and not one per parse.
        picAsked_ = path;
        return;
    }
    // Set before the download starts, because the reply compares against it: a reply delivered at
    // once would otherwise be dropped as outdated.
    picAsked_ = path;
    engine::Ref<BattlePassPopUp> self(this);
    CoreServices::downloadAvatar(path, 256, 256, [self, path](const std::string& sprite) {
        BattlePassPopUp* popup = self.Get();
        if (popup == nullptr || popup->picAsked_ != path) return;
        if (!sprite.empty()) {
            if (engine::Image* img = popup->seasonImg.Get()) {
                img->sprite = sprite;
                // Recorded only when there is an image to show it in, so picShown_ does not claim
                // a picture that was never placed.
                popup->picShown_ = path;
            }
        } else {
            // Failed: asked again at the next showing, not at every parse of this one.
            popup->picAsked_.clear();
            // Both fields have to change. picFailed_ blocks the address until the next Show, and
            // picAsked_ must be empty by then or it would go on blocking after picFailed_ is
            // cleared.
            popup->picFailed_ = path;
        }
        OnSeasonPicture.Invoke(path, sprite);
    });
}

// Clears the claims for as many levels as the last parsed ladder had, so a parse must have set
// rewardAllNum first. The buy button is set again before the request, without waiting for the
// reply.
void BattlePassPopUp::RestBattlePassDate() {
    ++resetsForTests;
    battlepass::ResetSeasonClaims(rewardAllNum);
    ShowBuyButton();
    RequestSeason();
}

void BattlePassPopUp::RequestSeason() {
    // One request at a time: a reset while one is on its way waits for its reply.
    if (requestOutstanding_ || !ProfileServices::requestBattlePassData) return;
    // The flag is static, so it also holds when the popup is destroyed and opened anew with a
    // request still on its way. It is raised before the call; raised afterwards, it would stay up
    // for good if the reply came at once.
    requestOutstanding_ = true;
    engine::Ref<BattlePassPopUp> self(this);
    ProfileServices::requestBattlePassData([self](const std::string& reply) {
        // Lowered before the reply is used: ShowBattlePassDate can find a new season number and
        // request again, and that request would be turned away if this one still counted as
        // outstanding.
        requestOutstanding_ = false;
        BattlePassPopUp* p = self.Get();
        // An empty reply empties the list but leaves the stored season text alone, so the next
        // showing still has the earlier season to parse.
        if (reply.empty()) {
            if (p != nullptr)
                if (SpirraScrollRect* s = p->scrollRect.Get()) s->ClearCells();
            return;
        }
        // Kept even when the popup is gone or hidden, since Show reads the season from here.
        LocalDB::BattlePassData = reply;
        if (p != nullptr && p->hasShow) p->ShowBattlePassDate(reply);
    });
}

// Needs a showing popup, the server time and a parsed end; with one of them missing the
// remaining-time label keeps its last text.
void BattlePassPopUp::Update() {
    if (!hasShow || !LocalDB::getAppStartServiceTime || !getEndMedalTime || !endMedalTimeSeconds)
        return;
    const double remaining = *endMedalTimeSeconds - static_cast<double>(ClockSeconds());
    if (remaining <= 0) {
        // An ended season is reset once; the clock waits for a reply with a later end.
        if (resetForEnd_ != endMedalTimeSeconds) {
            // Noted before the reset, because a reply delivered at once could already replace
            // endMedalTimeSeconds. With an end of 1000, the first frame at or after 1000 resets; a
            // reply that brings 1000 again does nothing more, while one that brings 2000 allows
            // another reset once 2000 has passed.
            resetForEnd_ = endMedalTimeSeconds;
            RestBattlePassDate();
        }
    }
    // The time left was taken before a possible reset, so the frame in which a season ends passes
    // 0 on, and a clock already past the end does not pass a negative value.
    const battlepass::DaysHours dh = battlepass::RemainingDaysHours(remaining > 0 ? remaining : 0);
    SetLocalized(seasonRemainsText.Get(), "Text_End", std::to_string(dh.days),
                 std::to_string(dh.hours),
                 "离本赛季结束还有" + std::to_string(dh.days) + "天" + std::to_string(dh.hours) +
                     "时");
}

void BattlePassPopUp::OnClickClosePop() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void BattlePassPopUp::RefreshScrollRect() {
    if (SpirraScrollRect* s = scrollRect.Get()) s->RefreshCells();
}

void BattlePassPopUp::OnClickBuyMedal() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("BuyMedalPopUp");
}

void BattlePassPopUp::handleMsg(MsgType msgId, const std::any& body, const Action&,
                                const Action&) {
    if (msgId != MsgType::PaySuccess) return;
    // The pointer form of any_cast yields null for a body of another type instead of throwing. The
    // match is exact, so a sender must put an int in the message, not a long or an enum.
    const int* id = std::any_cast<int>(&body);
    if (id == nullptr || *id != kMedalPassPurchase) return;
    ShowBuyButton();
    engine::Ref<BattlePassPopUp> self(this);
    // The delay of 0.03 is longer than the 0.02 after which BuyMedalPopUp asks for its closing, so
    // the refreshed ladder and the success effect come after that request.
    DelayInvoke::delayDo(
        [self] {
            if (BattlePassPopUp* p = self.Get()) {
                p->RefreshScrollRect();
                if (engine::GameObject* fx = p->buySuccess.Get()) fx->SetActive(true);
            }
        },
        0.03f, true);
}

// ---------------------------------------------------------------- BattlePassRewardItem

void BattlePassRewardItem::FillSide(engine::GameObject* claimBtn, const char* side, int id,
                                    int num, bool claimed, bool locked, bool claimable,
                                    int level) {
    // Cells are recycled, so each mark is written both ways, on or off. The five slots go off
    // first, as the reward shown before may have used another one; an id without a slot then
    // leaves them all off.
    engine::Transform& t = transform();
    const std::string s = std::string("Info/") + side;
    for (const char* slot : {"Coin", "Gem", "Food", "Key", "Symbol"})
        SetActive(t, s + "/" + slot, false);
    if (const char* slot = GetRewardSpriteById(id)) SetActive(t, s + "/" + slot, true);
    SetText(t, s + "/Amount", "X" + std::to_string(num));
    SetActive(t, s + "/Claimed", claimed);
    SetActive(t, s + "/Locked", locked);
    SetActive(t, s + "/Ani", claimable);
    // Each level's claim buttons carry the level in their names, so a script can press one;
    // a claimed or locked side shows its mark in the button's place.
    if (claimBtn != nullptr) {
        // Level 7 on the free side becomes "FreeClaim7". After this the path "Info/Free/ClaimBtn"
        // no longer finds the button, which is why the row keeps a reference to it.
        claimBtn->SetName(std::string(side) + "Claim" + std::to_string(level));
        claimBtn->SetActive(!claimed && !locked);
    }
}

// The names double as child names under "Info/Free" and "Info/Medal". A new one must also join the
// list that FillSide switches off, or its picture would stay on when the cell is reused.
const char* BattlePassRewardItem::GetRewardSpriteById(int id) {
    if (id == 1) return "Coin";
    if (id == 2) return "Gem";
    if (id >= 3 && id <= 8) return "Food";
    if (id == 9 || id == 10) return "Key";
    if (id >= 11 && id <= 32) return "Symbol";
    return nullptr;
}

// Money goods are reported one by one, and whatever is not Coin goes under the gem name: 500 coins
// send "CoinGet_BattlePass,500". Other goods skip the analytics but still appear in the claim
// display, which receives the whole list.
void BattlePassRewardItem::GetRewardById(const std::vector<GoodsData>& goods) {
    for (const GoodsData& g : goods) {
        if (g.goodsType != GoodsType::Money) continue;
        const std::string name =
            g.goodsId == GoodsId::Coin ? "CoinGet_BattlePass" : "GemGet_BattlePass";
        SorvoSdk::Instance().TrackEvent(name, name + "," + std::to_string(g.goodsNum));
        OzmiCloud::Instance().Statistics("", "", name, g.goodsNum, 0);
    }
    // Credited by the claim: the display only shows them.
    TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, GoodsRewardPos::CharacterScreen,
                        {}, {}, /*isLevel=*/true);
}

// Fills a recycled cell for list position idx: 0 turns it into the header, i shows dataList[i -
// 1]. rowIndex is stored first because a press on a claim button finds its level through it.
void BattlePassRewardItem::ScrollCellIndex(int idx) {
    rowIndex = idx;
    engine::Transform& t = transform();
    gameObject().SetName("Row" + std::to_string(idx));  // a path a script can name
    const bool header = idx == 0;
    SetActive(t, "Top", header);
    SetActive(t, "Info", !header);
    if (header) {
        t.SetAsFirstSibling();
        return;
    }
    BattlePassPopUp* popup = BattlePassPopUp::instance();
    // The position is checked against the current list, which a failed parse may have emptied
    // since the cells were counted.
    if (popup == nullptr || idx - 1 >= static_cast<int>(popup->dataList.size())) return;
    const battlepass::LadderRow& row = popup->dataList[static_cast<size_t>(idx - 1)];
    // Done once per cell, not per fill. The buttons must be found before FillSide renames them,
    // and listeners added at each fill would pile up and claim several times per press. They
    // capture no level, so the same ones serve whichever row the cell shows later.
    if (!bound_) {
        bound_ = true;
        freeBtn_ = engine::Ref<engine::GameObject>(Child(t, "Info/Free/ClaimBtn"));
        medalBtn_ = engine::Ref<engine::GameObject>(Child(t, "Info/Medal/ClaimBtn"));
        engine::Ref<BattlePassRewardItem> self(this);
        if (engine::GameObject* b = freeBtn_.Get())
            if (auto* button = b->GetComponent<engine::Button>())
                button->onClick.AddListener([self] {
                    if (BattlePassRewardItem* c = self.Get()) c->OnClickGetFreeReward();
                });
        if (engine::GameObject* b = medalBtn_.Get())
            if (auto* button = b->GetComponent<engine::Button>())
                button->onClick.AddListener([self] {
                    if (BattlePassRewardItem* c = self.Get()) c->OnClickGetMedalReward();
                });
    }
    medalLevelNum = row.level;
    curMedalLevelMeter = row.distance;
    SetText(t, "Info/Level", std::to_string(row.level));
    const int meters = PlayerInfo::Instance().BattlePassMeter();
    // Standing exactly at the level's distance counts as reached. With 1200 meters, a level at
    // 1000 and no medal pass, the free side can be claimed while the medal side stays locked.
    const bool reached = meters >= curMedalLevelMeter;
    const bool medal = battlepass::IsMedalPlayer();
    const bool freeClaimed = battlepass::IsClaimed(Side::Free, row.level);
    FillSide(freeBtn_.Get(), "Free", row.freeId, row.freeNum, freeClaimed, !reached,
             reached && !freeClaimed, row.level);
    const bool medalClaimed = battlepass::IsClaimed(Side::Medal, row.level);
    FillSide(medalBtn_.Get(), "Medal", row.payId, row.payNum, medalClaimed, !medal || !reached,
             medal && reached && !medalClaimed, row.level);
}

// The range check turns away the header (0), a cell that was returned to the list (-1) and a
// position beyond a shortened ladder.
void BattlePassRewardItem::ClaimSide(Side side) {
    BattlePassPopUp* popup = BattlePassPopUp::instance();
    if (popup == nullptr || rowIndex < 1 || rowIndex - 1 >= static_cast<int>(popup->dataList.size()))
        return;
    // Copied, not referenced, so the level is still valid for the events below even if crediting
    // leads to dataList being filled anew.
    const battlepass::LadderRow row = popup->dataList[static_cast<size_t>(rowIndex - 1)];
    std::vector<GoodsData> goods;
    // Claim decides whether the press counts; the lambda is the way it credits goods, and the
    // goods list brings back what to display. Analytics and display follow for Claimed alone,
    // whereas OnClaim reports refusals too.
    const ClaimResult r = battlepass::Claim(
        side, row, PlayerInfo::Instance().BattlePassMeter(),
        [](const std::vector<GoodsData>& g) {
            XGlobal::ClaimGoodsReward(g, GoodsRewardPos::CharacterScreen, false);
        },
        &goods);
    if (r == ClaimResult::Claimed) {
        const std::string event =
            (side == Side::Free ? "Reward_free_" : "Reward_Medal_") + std::to_string(row.level);
        SorvoSdk::Instance().TrackEvent(event, "");
        OzmiCloud::Instance().Statistics("", "", event, 0, 0);
        GetRewardById(goods);
    }
    BattlePassPopUp::OnClaim.Invoke(side == Side::Free ? "free" : "medal", row.level,
                                    ClaimResultName(r));
    popup->RefreshScrollRect();
}

void BattlePassRewardItem::OnClickGetFreeReward() {
    ClaimSide(Side::Free);
}

void BattlePassRewardItem::OnClickGetMedalReward() {
    ClaimSide(Side::Medal);
}

// ---------------------------------------------------------------- BuyMedalPopUp

void BuyMedalPopUp::Reflect(engine::FieldList<BuyMedalPopUp>& f) {
    ReflectBaseScreen(f);
    f("buyMedal", &BuyMedalPopUp::buyMedal)("buyMedal_CN", &BuyMedalPopUp::buyMedal_CN)(
        "CNBuyGem", &BuyMedalPopUp::CNBuyGem);
}

void BuyMedalPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    MsgFacade::registorMediator(this, this);
    BindButton("Window/BuyBtn", "OnClickBuy", [this] { OnClickBuy(); });
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
}

void BuyMedalPopUp::OnDestroy() {
    MsgFacade::removeMediator(this);
}

// Picks the buyMedal_CN object and turns the other one off, so the two are not up together
// whatever state the prefab was saved in.
void BuyMedalPopUp::Show() {
    UIBaseScreen::Show();
    if (engine::GameObject* g = buyMedal.Get()) g->SetActive(false);
    if (engine::GameObject* g = buyMedal_CN.Get()) g->SetActive(true);
}

void BuyMedalPopUp::OnClickBuy() {
    // The price is a template field with 60 as its default, so a prefab can change it. The season
    // check is made at the press, not when the popup opened, as a season can end in between.
    const battlepass::BuyResult r =
        battlepass::BuyMedalPass(CNBuyGem, BattlePassPopUp::SeasonActive());
    switch (r) {
        case battlepass::BuyResult::Bought:
            OnBuy.Invoke("bought");
            // Reaches this popup's own handleMsg as well as the ladder's. The constant is an int,
            // which is the type both handlers test for.
            MsgFacade::sendMsg(MsgType::PaySuccess, kMedalPassPurchase);
            return;
        case battlepass::BuyResult::NotEnoughGems:
            // All three flags are written, so one left over from an earlier shortage of coins or
            // symbols does not stand beside the gem one.
            XGlobal::coinNotEnough = false;
            XGlobal::gemNotEnough = true;
            XGlobal::symbolNotEnough = false;
            OnBuy.Invoke("not enough gems");
            if (UIScreenController* c = UIScreenController::InstanceOrNull())
                c->PushPopup("NotEnoughMoneyCNPopUp");
            return;
        case battlepass::BuyResult::NoSeason:
            OnBuy.Invoke("no season");
            // SeasonActive is also false while the server time is unknown, so the network tip
            // covers that case along with an ended season.
            TipManager::ShowTip(TipManager::TipMode::NetError);
            return;
        case battlepass::BuyResult::AlreadyOwned:
            OnBuy.Invoke("already owned");
            return;
        case battlepass::BuyResult::NotStored:
            OnBuy.Invoke("not stored");
            return;
    }
}

void BuyMedalPopUp::OnClickClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void BuyMedalPopUp::handleMsg(MsgType msgId, const std::any& body, const Action&,
                              const Action&) {
    if (msgId != MsgType::PaySuccess) return;
    const int* id = std::any_cast<int>(&body);
    if (id == nullptr || *id != kMedalPassPurchase) return;
    // Closing waits a moment so that it does not happen while the message is still being handed
    // round. The lambda captures nothing and goes through the controller, so it does not depend on
    // this popup still existing.
    DelayInvoke::delayDo(
        [] {
            if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
        },
        0.02f, true);
}
