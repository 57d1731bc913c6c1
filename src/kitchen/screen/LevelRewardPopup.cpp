#include "kitchen/screen/LevelRewardPopup.h"

#include <string>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "kitchen/KitchenLevelRoad.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

// ================================================================ the popup

void LevelRewardPopup::Reflect(engine::FieldList<LevelRewardPopup>& f) {
    ReflectBaseScreen(f);
    f("spirraScrollRect", &LevelRewardPopup::spirraScrollRect)(
        "rewardTipObj", &LevelRewardPopup::rewardTipObj)("levelTxt", &LevelRewardPopup::levelTxt)(
        "tipTxt", &LevelRewardPopup::tipTxt);
}

void LevelRewardPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/ClaimBtn", "OnClaimReward", [this] { OnClaimReward(); });
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void LevelRewardPopup::Show() {
    closing_ = false;
    UIBaseScreen::Show();
    UpdateState();
}

void LevelRewardPopup::GainFocus() {
    UIBaseScreen::GainFocus();
    UpdateState();
}

void LevelRewardPopup::UpdateState() {
    goodsRewardList.clear();
    nextLevelRewardLevel = -1;
    curFindRewardLevel = -1;
    const int from = LocalDB::GetLastLevelRewardClaimedLevel();
    const int to = XGlobal::GetPlayerCurLevel();
    if (GlobalData* d = GlobalData::Instance()) {
        if (from < to) goodsRewardList = d->GetLevelRangeRewardList(from, to, curFindRewardLevel,
                                                                    false);
        if (goodsRewardList.empty())
            goodsRewardList = d->GetLevelRangeRewardList(
                to, kitchen::LevelRoad::kHighestLevel, nextLevelRewardLevel, false);
    }
    if (engine::Text* t = levelTxt.Get())
        t->text = std::to_string(nextLevelRewardLevel > 0 ? nextLevelRewardLevel
                                                          : curFindRewardLevel);
    if (SpirraScrollRect* list = spirraScrollRect.Get()) {
        list->totalCount = static_cast<int>(goodsRewardList.size());
        list->RefillCells(0);
    }
}

std::optional<GoodsData> LevelRewardPopup::GetGoodsData(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(goodsRewardList.size())) return std::nullopt;
    return goodsRewardList[static_cast<size_t>(idx)];
}

void LevelRewardPopup::Close() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->ClosePopupNamed("LevelRewardPopup");
}

void LevelRewardPopup::OnClaimReward() {
    if (closing_) return;
    closing_ = true;
    Close();
    // The goods are taken on the level road, one level at a time.
    kitchen::OpenLevelRoad(false);
}

void LevelRewardPopup::OnClose() {
    if (closing_) return;
    closing_ = true;
    Close();
}

bool LevelRewardPopup::IsRewardDue() {
    GlobalData* d = GlobalData::Instance();
    const int from = LocalDB::GetLastLevelRewardClaimedLevel();
    const int to = XGlobal::GetPlayerCurLevel();
    if (d == nullptr || from >= to) return false;
    int found = -1;
    return !d->GetLevelRangeRewardList(from, to, found, false).empty();
}

namespace {
int watchedLevel = -1;  // the level the kitchen last saw; -1: not watching
float quietFor = 0;     // real seconds the kitchen has been on top with nothing over it
constexpr const char* kOpenedForKey = "LevelRewardPopupLevel";
}  // namespace

void LevelRewardPopup::StartLevelWatch(int level) {
    watchedLevel = level;
    quietFor = 0;
}

void LevelRewardPopup::WatchLevel(float unscaledDt) {
    const int level = XGlobal::GetPlayerCurLevel();
    if (watchedLevel < 0 || level <= watchedLevel) {
        quietFor = 0;
        return;
    }
    if (LocalDB::GetTutorialStep() < kLevelUpFirstStep) {
        watchedLevel = level;  // the tutorial's own level-up is not followed by the popup
        return;
    }
    UIScreenController* c = UIScreenController::InstanceOrNull();
    const TipManager* tips = TipManager::instance();
    const bool quiet = c != nullptr && c->GetTopScreenName() == "DinnerScreen" &&
                       c->GetCurrentPopupName().empty() &&
                       (tips == nullptr || !tips->FindTipShown());
    quietFor = quiet ? quietFor + unscaledDt : 0;
    if (quietFor < kLevelUpQuietTime) return;
    watchedLevel = level;
    quietFor = 0;
    if (Self::PlayerPrefsSelfSelf::GetInt(kOpenedForKey, 1) >= level) return;
    Self::PlayerPrefsSelfSelf::SetInt(kOpenedForKey, level);
    c->PushPopup("LevelRewardPopup");
}

// ================================================================ a cell

void LevelRewardItem::Reflect(engine::FieldList<LevelRewardItem>& f) {
    f("iconImg", &LevelRewardItem::iconImg)("numTxt", &LevelRewardItem::numTxt)(
        "nameTxt", &LevelRewardItem::nameTxt);
}

void LevelRewardItem::ScrollCellIndex(int index) {
    ScrollCellCallBack::ScrollCellIndex(index);
    itemIdx = index;
    UpdateState();
}

void LevelRewardItem::UpdateState() {
    if (rewardPopup.Get() == nullptr)
        if (auto* p = GetComponentInParent<LevelRewardPopup>())
            rewardPopup = engine::Ref<LevelRewardPopup>(p);
    LevelRewardPopup* popup = rewardPopup.Get();
    if (popup == nullptr) return;
    const std::optional<GoodsData> g = popup->GetGoodsData(itemIdx);
    if (!g) return;
    if (engine::Text* t = numTxt.Get()) t->text = std::to_string(g->goodsNum);
    if (engine::Image* img = iconImg.Get()) {
        // Coins and gems have the game's own icons; a good without a picture shows its name
        // only (no empty tile).
        const std::string sprite = kitchen::GoodsSprite(*g);
        const bool pictured = !sprite.empty();
        img->sprite = sprite;
        img->color = engine::Color{1, 1, 1, 1};
        img->gameObject().SetActive(pictured);
    }
    if (engine::Text* t = nameTxt.Get()) t->text = kitchen::GoodsName(*g);
}

namespace kitchen {

void RegisterLevelRewardComponents() {
    engine::ComponentRegistry::Register<LevelRewardPopup>("LevelRewardPopup");
    engine::ComponentRegistry::Register<LevelRewardItem>("LevelRewardItem");
}

}  // namespace kitchen
