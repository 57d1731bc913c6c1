/*
 * Shows which ingredient is short and by how many, and pays that amount for a watched video.
 * UpdateDate stores the kind and count, OnClickVideo requests the video, and OnVideoWatched turns
 * the stored values into goods, credits them and queues them on the claim display. Watching and
 * closing both end in CloseAndSettle.
 */
#include "rewards/LackIngredientVideoTip.h"

#include <chrono>
#include <string>

#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "profile/PlayerInfo.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIAnalytics.h"
#include "ui/framework/UIScreenController.h"

void LackIngredientVideoTip::Reflect(engine::FieldList<LackIngredientVideoTip>& f) {
    f("lackNumTxt", &LackIngredientVideoTip::lackNumTxt)("lackIcon",
                                                          &LackIngredientVideoTip::lackIcon);
}

// Maps the kind to a GoodsId by offset: kind 2 becomes GoodsId::Cereal + 2. This holds only while
// both enums list the ingredients in the same order and IngredientType::Cereal is 0. A kind
// outside Cereal to Egg, or a count below 1, gives an empty list and so no reward.
std::vector<GoodsData> LackIngredientVideoTip::RewardFor(IngredientType type, int count) {
    const int kind = static_cast<int>(type);
    if (kind < static_cast<int>(IngredientType::Cereal) ||
        kind > static_cast<int>(IngredientType::Egg) || count < 1)
        return {};
    return {{GoodsType::Ingredient, static_cast<GoodsId>(static_cast<int>(GoodsId::Cereal) + kind),
             count}};
}

void LackIngredientVideoTip::UpdateDate(bool show, int lackNum, IngredientType type) {
    gameObject().SetActive(show);
    // Kept for OnVideoWatched, which pays from these two fields and not from the label.
    curLackIngredient = type;
    curLackNum = lackNum;
    if (engine::Text* t = lackNumTxt.Get()) {
        std::string s(1, 'x');
        s += std::to_string(lackNum);
        t->text = s;
    }
    if (engine::Image* icon = lackIcon.Get()) {
        // A kind without a picture shows the count alone.
        GlobalData* d = GlobalData::Instance();
        // Without GlobalData, or for the kind None, the name stays empty and the icon is hidden.
        const std::string sprite =
            d != nullptr && type != IngredientType::None ? d->GetIngredientSprite(type) : "";
        // The picture is looked for with and without the ".png" ending, but the icon receives the
        // bare name without folder or ending.
        const bool pictured = !sprite.empty() &&
                              (engine::Resources::Exists("Sprites/" + sprite) ||
                               engine::Resources::Exists("Sprites/" + sprite + ".png"));
        icon->sprite = pictured ? sprite : std::string();
        icon->gameObject().SetActive(pictured);
    }
}

void LackIngredientVideoTip::OnClickVideo() {
    // Sent before the XGlobal check, so a click is reported even when no video can be requested.
    ui::SendEvent("Video_Dinnerfood_Click");
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // Without a video the controller shows the network tip and keeps no action.
    x->ShowRewardAd([self = engine::Ref<LackIngredientVideoTip>(this)] {
        if (LackIngredientVideoTip* tip = self.Get()) tip->OnVideoWatched();
    });
}

void LackIngredientVideoTip::OnVideoWatched() {
    // The time passed on is two minutes from now in UTC, and it is set even when the reward list
    // turns out empty.
    PlayerInfo::Instance().ShowNeedIngredientTime(engine::Wall().UtcNow() +
                                                  std::chrono::minutes(2));
    if (RewardServices::showDinnerMissionInfo) RewardServices::showDinnerMissionInfo();
    const std::vector<GoodsData> list = RewardFor(curLackIngredient, curLackNum);
    if (!list.empty()) {
        // Credited before the message and the claim display, so both come after the new amounts
        // are in place.
        XGlobal::ClaimGoodsReward(list, GoodsRewardPos::LevelReward, false);
        MsgFacade::sendMsg(MsgType::UpdateIngredientNums);
        // Credited above: the claim display only shows it.
        TipManager::ShowTip(TipManager::TipMode::ClaimReward, list, GoodsRewardPos::LevelReward,
                            false, [] {}, false, true);
    }
    CloseAndSettle();
}

void LackIngredientVideoTip::OnClose() { CloseAndSettle(); }

// The hook runs only after the tip is closed, and only with DinnerScreen on top; without a screen
// controller it is skipped.
void LackIngredientVideoTip::CloseAndSettle() {
    TipManager::CloseTip(TipManager::TipMode::LackIngredient);
    const UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr && c->GetTopScreenName() == "DinnerScreen" &&
        RewardServices::ingredientTipNotFly)
        RewardServices::ingredientTipNotFly();
}
