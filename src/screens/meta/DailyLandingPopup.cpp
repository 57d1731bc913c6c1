/*
 * Shows the ladder of sign-in days and pays out the day that is due. The popup sets the list's
 * length from the reward table and refills it; each recycled row then receives its index in
 * ScrollCellIndex, copies that day's awards and draws them. Rows and popup share no state of their
 * own: whether a day is claimed, due or still ahead is worked out from the claim count and the
 * today flag in LocalDB. The claim handler tests those values again before it credits anything,
 * since a row may have been drawn earlier.
 */
#include "screens/meta/DailyLandingPopup.h"

#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/RewardIcons.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "rewards/TipManager.h"
#include "run/TasksManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Used only to decide when the ladder restarts; the number of rows comes from the reward table.
constexpr int kLadderDays = 15;
// Written when the popup closes, whatever step was stored before.
constexpr int kFinalTutorialStep = 21;
constexpr const char* kChestArt = "BasketIcon";  // the row template's award art

using Kind = DailyLandingAward::DailyLandingRewardType;

// Points into the shared game data rather than at a copy, and is null while that data does not
// exist.
const std::vector<DailySignReward>* Days() {
    GlobalData* data = GlobalData::Instance();
    return data != nullptr ? &data->dailySignRewards : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
    if (t != nullptr) t->gameObject().SetActive(on);
}

// Sprite names carry neither folder nor extension: "CoinIcon" is looked up as
// "Sprites/CoinIcon.png".
bool SpritePresent(const std::string& sprite) {
    return !sprite.empty() && engine::Resources::Exists("Sprites/" + sprite + ".png");
}

}  // namespace

// ---------------------------------------------------------------- DailyLandingPopup

void DailyLandingPopup::Reflect(engine::FieldList<DailyLandingPopup>& f) {
    ReflectBaseScreen(f);
    f("dailyScroollRect", &DailyLandingPopup::dailyScroollRect);
}

void DailyLandingPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

// The restart has to happen before FillLadder, because the rows compare their day with the claim
// count while they are being filled. On the day of the 15th claim TodayIsRewarded holds the
// restart back, so the full ladder stays on view until a later day.
void DailyLandingPopup::Show() {
    UIBaseScreen::Show();
    if (LocalDB::getAppStartServiceTime) {
        // After a full ladder the first show on a new day starts it over.
        if (LocalDB::GetDailyRewardContinuedays() > kLadderDays - 1 && !LocalDB::TodayIsRewarded())
            LocalDB::ResetDailyContinuesDay();
        FillLadder();
        RefreshToturailScreen();
        return;
    }
    // Without the server time no row offers a claim; the time is asked for again.
    TipManager::ShowTip(TipManager::TipMode::NetError);
    LocalDB::RequestTimeServer(0);
    // The rows are filled even without the time, so the awards can be seen; ShowClaimState then
    // hides both the button and the claimed mark.
    FillLadder();
}

// The count has to be set before the refill, which builds rows from it. With no list, no data or
// an empty table the list is left as it was.
void DailyLandingPopup::FillLadder() {
    SpirraScrollRect* list = dailyScroollRect.Get();
    const std::vector<DailySignReward>* days = Days();
    if (list == nullptr || days == nullptr || days->empty()) return;
    list->totalCount = static_cast<int>(days->size());
    list->RefillCells(0);
}

void DailyLandingPopup::GainFocus() {
    UIBaseScreen::GainFocus();
    RefreshToturailScreen();
}

void DailyLandingPopup::RefreshToturailScreen() {
    if (LocalDB::GetTutorialStep() == 13) updateTutorialStep(13);
}

// Moves on only from the exact step given, here 13 to 14, so the repeated calls from Show and
// GainFocus cannot push a player who is at another step.
void DailyLandingPopup::updateTutorialStep(int step) {
    if (LocalDB::GetTutorialStep() == step) LocalDB::UpdateTutorialStep(step + 1);
}

void DailyLandingPopup::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
    LocalDB::UpdateTutorialStep(kFinalTutorialStep);
}

// ---------------------------------------------------------------- DailyLandingHelp

bool DailyLandingHelp::GoodOf(const DailyLandingAward& award, GoodsData& good) {
    // Translates an award into the good that is credited; Keys become gems. When the result is
    // false, the good passed in has not been written.
    switch (award.type) {
        case Kind::Coins: good = {GoodsType::Money, GoodsId::Coin, award.Amount}; return true;
        case Kind::Keys: good = {GoodsType::Money, GoodsId::Gem, award.Amount}; return true;
        case Kind::Ingredient:
            good = {GoodsType::Ingredient, GlobalData::CoverIngredientToGoodId(award.ingredientType),
                    award.Amount};
            return true;
        case Kind::CharacterSymbol:
            good = {GoodsType::Symbol, GlobalData::ConverSymbolTypeToGoodId(award.symbolType),
                    award.Amount};
            return true;
        case Kind::EpicBoxKey: good = {GoodsType::BoxKey, GoodsId::EpicBoxKey, award.Amount}; return true;
        case Kind::LegendBoxKey:
            good = {GoodsType::BoxKey, GoodsId::LegendBoxKey, award.Amount};
            return true;
        case Kind::Chest: return false;
    }
    return false;
}

// Returns a name only. Apart from coins and gems the picture may be missing, so the caller checks
// it with SpritePresent before showing it.
std::string DailyLandingHelp::IconOf(const DailyLandingAward& award) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return "";
    switch (award.type) {
        // The game's own coin and gem icons stand in for reward sprites the resources lack.
        case Kind::Coins:
            return SpritePresent(data->cardRewardCoinSprite) ? data->cardRewardCoinSprite : "CoinIcon";
        case Kind::Keys:
            return SpritePresent(data->cardRewardGemSprite) ? data->cardRewardGemSprite : "GemIcon";
        case Kind::Ingredient: return rewardicons::Ingredient(award.ingredientType);
        case Kind::CharacterSymbol: return rewardicons::SymbolHead(award.symbolType);
        case Kind::EpicBoxKey: return data->EpicBoxKeySprite;
        case Kind::LegendBoxKey: return data->LegendBoxKeySprite;
        case Kind::Chest: return "";
    }
    return "";
}

void DailyLandingHelp::Awake() {
    if (bound_) return;
    bound_ = true;
    if (engine::Transform* t = transform().Find("ClaimBtn"))
        if (auto* b = t->gameObject().GetComponent<engine::Button>())
            b->onClick.AddListener([this] { OnClickClaimReward(); });
}

// Rows are reused for other days, so each part has to be set again here, including slots that must
// be hidden. Index 0 is day 1; an index outside the table leaves the award list empty and hides
// every slot.
void DailyLandingHelp::ScrollCellIndex(int idx) {
    const std::vector<DailySignReward>* days = Days();
    curDay = idx + 1;
    // Named by its day, so the row can be found by path (the pool names it by its template).
    gameObject().SetName("Day" + std::to_string(curDay));
    dailyLandingAwards.clear();
    if (days != nullptr && idx >= 0 && idx < static_cast<int>(days->size()))
        dailyLandingAwards = (*days)[static_cast<size_t>(idx)].dailyLandingAwards;
    if (engine::Transform* t = transform().Find("Day"))
        if (auto* local = t->gameObject().GetComponent<LanguageLocal>())
            local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), "Text_Day",
                                       std::to_string(curDay), "");
    // Slots are taken by name until one is not found, so their numbers must run from Reward0
    // without a gap. Awards beyond the last slot are not drawn, though a claim still credits them.
    for (int j = 0;; ++j) {
        engine::Transform* slot = transform().Find("Reward" + std::to_string(j));
        if (slot == nullptr) break;
        const bool shown = j < static_cast<int>(dailyLandingAwards.size());
        slot->gameObject().SetActive(shown);
        if (!shown) continue;
        const DailyLandingAward& award = dailyLandingAwards[static_cast<size_t>(j)];
        if (award.type == Kind::Chest) {
            // The template's chest art, no count (a recycled slot may show another award).
            if (engine::Transform* icon = slot->Find("Icon")) {
                icon->gameObject().SetActive(true);
                if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = kChestArt;
            }
            if (engine::Transform* num = slot->Find("Num"))
                if (auto* text = num->gameObject().GetComponent<engine::Text>()) text->text.clear();
            continue;
        }
        // An award whose picture the resources lack shows its count alone, not a blank square.
        if (engine::Transform* icon = slot->Find("Icon")) {
            const std::string sprite = IconOf(award);
            icon->gameObject().SetActive(SpritePresent(sprite));
            if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = sprite;
        }
        if (engine::Transform* num = slot->Find("Num"))
            if (auto* text = num->gameObject().GetComponent<engine::Text>())
                text->text = std::string("X").append(std::to_string(award.Amount));
    }
    ShowClaimState();
}

void DailyLandingHelp::ShowClaimState() {
    engine::Transform* claim = transform().Find("ClaimBtn");
    engine::Transform* sign = transform().Find("GetSign");
    if (!LocalDB::getAppStartServiceTime) {
        SetActive(claim, false);
        SetActive(sign, false);
        return;
    }
    // With 4 days claimed, rows 1 to 4 carry the mark and row 5 offers the button, unless today's
    // claim is already made; later rows show neither.
    const int claimed = LocalDB::GetDailyRewardContinuedays();
    SetActive(claim, !LocalDB::TodayIsRewarded() && curDay == claimed + 1);
    SetActive(sign, claimed >= curDay);
}

void DailyLandingHelp::OnClickClaimReward() {
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (!LocalDB::getAppStartServiceTime || LocalDB::TodayIsRewarded()) return;
    // Only the day that is due is claimed, whichever row's button was pressed.
    if (curDay != LocalDB::GetDailyRewardContinuedays() + 1) return;
    SorvoSdk::Instance().TrackEvent("Main_DailyReward_Claim", "");
    OzmiCloud::Instance().Statistics("", "", "Main_DailyReward_Claim", 0, 0);
    // The list is a member of a reused row, so goods from an earlier claim must be cleared or they
    // would be credited again.
    goodsList.clear();
    for (const DailyLandingAward& award : dailyLandingAwards) {
        GoodsData good;
        // A chest yields no good and is left out, so the list can end up empty; the day is still
        // recorded, but no claim display opens.
        if (!GoodOf(award, good)) continue;
        goodsList.push_back(good);
        if (award.type == Kind::Coins)
            OzmiCloud::Instance().Statistics("", "", "CoinGet_sign", 0, award.Amount);
        else if (award.type == Kind::Keys)
            OzmiCloud::Instance().Statistics("", "", "GemGet_sign", 0, award.Amount);
    }
    // Credit and save first, then record the day: a claim cut short never loses the goods of a
    // day it has marked.
    XGlobal::ClaimGoodsReward(goodsList, GoodsRewardPos::DailyReward, false);
    LocalDB::UpdateDailyRewardContinuedays();
    // The display only shows the goods credited above (a batch credited by its caller).
    if (TipManager* tips = TipManager::instance(); tips != nullptr && !goodsList.empty())
        TipManager::ShowTip(TipManager::TipMode::ClaimReward, goodsList, GoodsRewardPos::DailyReward,
                            false, {}, false, true);
    // This row is switched by hand instead of refilling the list. No other row changes, because
    // the next day cannot be claimed until today's flag has lapsed.
    SetActive(transform().Find("ClaimBtn"), false);
    SetActive(transform().Find("GetSign"), true);
    TasksManager::Instance().PlayerDidThis(MissionType::DailyQuests, 1);
    TasksManager::Instance().PlayerDidThis(MissionType::DailyQuestInRow, 1);
    // Runs last, when goods, day and mission progress have been updated. The hook may be unset,
    // hence the test.
    if (EconomyServices::sendLocalGameData) EconomyServices::sendLocalGameData(false);
}
