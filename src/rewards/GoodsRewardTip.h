// The one display on which the game hands out goods. Every reward source queues a list of
// GoodsData as one batch (TipManager.ShowTip(ClaimReward, ...)); the display shows the head
// batch, the player claims it (or doubles it with a rewarded video), its icons fly to where they
// belong, and the next batch shows.
//
// Rules that keep goods from being lost or paid twice:
// - Each batch keeps its own flags (double button, level batch, missing-ingredient batch), so
//   batches of different kinds queued together are each credited by their own rule.
// - Goods are credited when the player claims them, before any icon flies; the flight is only
//   the picture, so a closed screen or a skipped animation never loses them.
// - A doubling leaves its batch queued until the video's success; a video that is not ready,
//   fails or is cancelled shows the batch again with the plain claim. The success pays once.
// - Level and missing-ingredient batches are credited by their callers before they are shown:
//   the display only shows them (a doubled one gets the second share here).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/EconomyServices.h"
#include "definitions/Goods.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "native/SorvoSdk.h"

// One queued batch.
struct RewardGoodsData {
    std::vector<GoodsData> goodsDataList;
    Action rewardClaimAction;
    GoodsRewardPos rewardPos = GoodsRewardPos::None;
    bool freeDoubleReward = false;  // the double-by-video button shows with this batch
    bool isLevel = false;           // credited by the level road before it was shown
    bool isLackIngredient = false;  // credited by the missing-ingredient tip before it was shown
    bool creditedByAction = false;  // its claim action credits the goods; the display only shows
    uint64_t serial = 0;
    bool awaitingVideo = false;  // its doubling video is playing
};

class GoodsRewardTip : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;

    // ---- the tip layer's calls ----
    // Shows (queueing a non-null batch with its own flags) or hides the display.
    void UpdateData(bool show, const std::vector<GoodsData>* goods, GoodsRewardPos rewardPos,
                    bool freeDoubleReward, Action claimAction, bool isLevel, bool isLackIngredient);

    // The game ends with batches still queued: they are credited (plainly) and the profile is
    // saved, so goods on the display are never lost with the process. Called by the tip layer
    // at quit (the display itself is hidden, and so not called, while a video plays).
    void CreditQueuedAtQuit();

    // ---- controls ----
    void OnClaimReward();               // the claim button
    // The first-login reward tip's claim button: the tip layer closes the tip (mode 23), then
    // the goods it shows are claimed. Any other copy claims as OnClaimReward.
    void ClainReward();
    void OnBack() { OnClaimReward(); }  // the layer's close control claims the head batch
    void OnClaimFreeDoubleReward();     // the double-by-video button

    // ---- queries ----
    // The good at itemIdx of the head batch, or null.
    const GoodsData* GetCurGoodsDataListData(int itemIdx) const;
    const std::deque<RewardGoodsData>& Queue() const { return rewardDataList; }
    // The batch queued last is credited by its claim action alone (a queued box prize pays
    // itself out through the reward bookkeeping): the display shows it and flies its icons.
    void LastBatchCreditedByAction();
    bool IsShown() const { return gameObject().activeSelf(); }
    // The head batch's flags as shown (the double button and the level mask follow them).
    bool DoubleButtonShown() const;
    bool LevelMaskShown() const;

    // Flies and credits one batch (credit first, then the picture).
    void ClaimReward(const std::vector<GoodsData>& goodsList, GoodsRewardPos rewardPos,
                     bool doubleReward, bool islevel, bool islackingredient,
                     bool creditedByAction = false);

    // The text of one good on the display ("$ x100").
    static std::string GoodsText(const GoodsData& g);

    static void Reflect(engine::FieldList<GoodsRewardTip>& f);

    // ---- editor-set ----
    bool IsFacebookreward = false;  // the first-login copy: its claim button is ClainReward
    engine::Ref<engine::GameObject> freeDoubleRewardBtn;
    engine::Ref<engine::GameObject> levelRewardMask;
    engine::Vector3 levelRewarFlyTrans;    // flight target of level and missing-ingredient goods
    engine::Ref<engine::Text> itemsLabel;  // the head batch's goods, one entry each

private:
    void ShowHead();
    void CloseSelf();
    void VideoEnded(SorvoSdk::AdEventType result, const std::string& tag);
    RewardGoodsData* FindBatch(uint64_t serial);

    std::deque<RewardGoodsData> rewardDataList;
    uint64_t nextSerial_ = 1;
    uint64_t videoBatch_ = 0;  // the batch whose doubling video plays; 0 when none
};
