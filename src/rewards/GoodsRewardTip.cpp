/*
 * Works through a queue of reward batches, showing the front one and crediting it when it is
 * claimed. UpdateData adds to the back and calls ShowHead, which draws the front batch, hides the
 * display while that batch waits for its video, or closes it on an empty queue. The plain and the
 * doubled claim both take the batch out of the queue, run its action, call ClaimReward and then
 * ShowHead for the next one. A batch waiting for a video is tracked by its awaitingVideo flag and
 * by its serial in videoBatch_.
 */
#include "rewards/GoodsRewardTip.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/ui/Selectable.h"
#include "native/SorvoSdkListener.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "run/RunHooks.h"

namespace {

void RefreshNumbers() {
    if (RewardServices::refreshTopBar) RewardServices::refreshTopBar();
    MsgFacade::sendMsg(MsgType::UpdateNums);
}

// The goods a doubling applies to; experience and box keys are never doubled.
bool Doubles(const GoodsData& g) {
    return g.goodsType == GoodsType::Money || g.goodsType == GoodsType::CardBag ||
           g.goodsType == GoodsType::Ingredient || g.goodsType == GoodsType::Symbol;
}

}  // namespace

void GoodsRewardTip::Reflect(engine::FieldList<GoodsRewardTip>& f) {
    f("IsFacebookreward", &GoodsRewardTip::IsFacebookreward)("freeDoubleRewardBtn",
                                                             &GoodsRewardTip::freeDoubleRewardBtn)(
        "levelRewardMask", &GoodsRewardTip::levelRewardMask)(
        "levelRewarFlyTrans", &GoodsRewardTip::levelRewarFlyTrans)("itemsLabel",
                                                                   &GoodsRewardTip::itemsLabel);
}

// Coins and gems get a symbol and experience a fixed text, so 20 experience gives "EXP x20";
// everything else, other money included, uses the enumerator name of its goodsId.
std::string GoodsRewardTip::GoodsText(const GoodsData& g) {
    std::string s;
    if (g.goodsType == GoodsType::Money && g.goodsId == GoodsId::Coin)
        s = "$";
    else if (g.goodsType == GoodsType::Money && g.goodsId == GoodsId::Gem)
        s = "\u25c6";
    else if (g.goodsType == GoodsType::Exp)
        s = "EXP";
    else
        s = std::string(engine::EnumName(g.goodsId));
    s += " x";
    s += std::to_string(g.goodsNum);
    return s;
}

void GoodsRewardTip::Awake() {
    auto bind = [this](std::string_view path, void (GoodsRewardTip::*op)()) {
        if (engine::Transform* t = transform().Find(path))
            if (auto* b = t->gameObject().GetComponent<engine::Button>())
                b->onClick.AddListener([this, op] { (this->*op)(); });
    };
    // IsFacebookreward is read here once, so it has to be set before Awake; a later change does
    // not rewire the button.
    bind("Window/ClaimBtn",
         IsFacebookreward ? &GoodsRewardTip::ClainReward : &GoodsRewardTip::OnClaimReward);
    bind("Window/DoubleBtn", &GoodsRewardTip::OnClaimFreeDoubleReward);
    // Subscribed until OnDestroy and not by visibility, because the display is hidden while its
    // video plays and must still hear how it ended. The lambda uses this directly, so the keyed
    // removal in OnDestroy must stay.
    SorvoSdkListener::OnAdEvent.AddKeyed(
        this, [this](SorvoSdk::AdEventType result, int, std::string tag, int) {
            VideoEnded(result, tag);
        });
}

void GoodsRewardTip::OnDestroy() {
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
}

void GoodsRewardTip::CreditQueuedAtQuit() {
    if (rewardDataList.empty()) return;
    std::deque<RewardGoodsData> left;
    // With the member queue emptied first, a late video result finds no batch and cannot pay it a
    // second time. A batch still waiting for its video is credited singly like the rest.
    left.swap(rewardDataList);
    videoBatch_ = 0;
    XGlobal* x = XGlobal::instance();
    for (RewardGoodsData& b : left) {
        if (b.rewardClaimAction) b.rewardClaimAction();
        // Level and missing-ingredient batches were credited before they were shown.
        if (x != nullptr && !b.isLevel && !b.isLackIngredient && !b.creditedByAction)
            x->ClaimGoodsReward(b.goodsDataList, b.rewardPos, false);
    }
    GlobalInit::Log("GoodsRewardTip: " + std::to_string(left.size()) +
                    " unclaimed batches credited at quit");
    PlayerInfo::Instance().SaveIfDirty();
}

// With show false the display only hides and the queue is kept; with show true and null goods the
// front batch is drawn again. The goods are copied, and a new batch goes behind those already
// queued.
void GoodsRewardTip::UpdateData(bool show, const std::vector<GoodsData>* goods,
                                GoodsRewardPos rewardPos, bool freeDoubleReward, Action claimAction,
                                bool isLevel, bool isLackIngredient) {
    if (engine::GameObject* b = freeDoubleRewardBtn.Get()) b->SetActive(false);
    gameObject().SetActive(show);
    if (!show) return;
    if (goods != nullptr) {
        RewardGoodsData batch;
        batch.goodsDataList = *goods;
        batch.rewardClaimAction = std::move(claimAction);
        batch.rewardPos = rewardPos;
        batch.freeDoubleReward = freeDoubleReward;
        batch.isLevel = isLevel;
        batch.isLackIngredient = isLackIngredient;
        batch.serial = nextSerial_++;
        rewardDataList.push_back(std::move(batch));
    }
    ShowHead();
}

void GoodsRewardTip::ShowHead() {
    if (rewardDataList.empty()) {
        CloseSelf();
        return;
    }
    // This reference points into the queue, and the OnClaimReward call at the end removes the
    // entry, so head must not be read after it.
    const RewardGoodsData& head = rewardDataList.front();
    if (head.awaitingVideo) {
        // Its video is playing: the display comes back when the video ends.
        gameObject().SetActive(false);
        if (TipManager* t = TipManager::instance()) t->SetMaskBgShown();
        return;
    }
    gameObject().SetActive(true);
    if (engine::GameObject* b = freeDoubleRewardBtn.Get()) b->SetActive(head.freeDoubleReward);
    if (engine::GameObject* m = levelRewardMask.Get()) m->SetActive(head.isLevel);
    if (engine::Text* items = itemsLabel.Get()) {
        std::string text;
        for (const GoodsData& g : head.goodsDataList) {
            if (!text.empty()) text += "   ";
            text += GoodsText(g);
        }
        items->text = text;
    }
    if (TipManager* t = TipManager::instance()) t->SetMaskBgShown();
    // A batch without goods claims itself: its action still runs, ClaimReward returns at once, and
    // OnClaimReward comes back to ShowHead for the next batch.
    if (head.goodsDataList.empty()) OnClaimReward();
}

void GoodsRewardTip::CloseSelf() {
    gameObject().SetActive(false);
    if (TipManager* t = TipManager::instance()) t->SetMaskBgShown();
}

bool GoodsRewardTip::DoubleButtonShown() const {
    const engine::GameObject* b = freeDoubleRewardBtn.Get();
    // The button's own flag can stay on while the whole display is hidden, hence the added IsShown
    // test.
    return b != nullptr && b->activeSelf() && IsShown();
}

bool GoodsRewardTip::LevelMaskShown() const {
    const engine::GameObject* m = levelRewardMask.Get();
    return m != nullptr && m->activeSelf() && IsShown();
}

// The pointer leads into the front batch and is valid only until that batch is claimed or removed.
const GoodsData* GoodsRewardTip::GetCurGoodsDataListData(int itemIdx) const {
    if (itemIdx < 0 || rewardDataList.empty()) return nullptr;
    const auto& goods = rewardDataList.front().goodsDataList;
    if (itemIdx >= static_cast<int>(goods.size())) return nullptr;
    return &goods[static_cast<size_t>(itemIdx)];
}

// Marks whatever batch is at the back, so it must be called right after queueing the one it is
// meant for.
void GoodsRewardTip::LastBatchCreditedByAction() {
    if (!rewardDataList.empty()) rewardDataList.back().creditedByAction = true;
}

// Lookup is by serial because a reference into the queue may not last until a video ends. Null
// means the batch has already been claimed or removed.
RewardGoodsData* GoodsRewardTip::FindBatch(uint64_t serial) {
    for (RewardGoodsData& b : rewardDataList)
        if (b.serial == serial) return &b;
    return nullptr;
}

void GoodsRewardTip::OnClaimReward() {
    CloseSelf();
    if (rewardDataList.empty()) return;
    if (rewardDataList.front().awaitingVideo) return;  // the video decides this batch
    // The batch leaves the queue before its action runs, so an action that queues a new batch
    // cannot have this one claimed twice.
    RewardGoodsData head = std::move(rewardDataList.front());
    rewardDataList.pop_front();
    if (head.rewardClaimAction) head.rewardClaimAction();
    ClaimReward(head.goodsDataList, head.rewardPos, false, head.isLevel, head.isLackIngredient,
                head.creditedByAction);
    ShowHead();
}

void GoodsRewardTip::ClainReward() {
    if (IsFacebookreward) TipManager::CloseTip(TipManager::TipMode::ClaimReward_facebookreward);
    OnClaimReward();
}

void GoodsRewardTip::OnClaimFreeDoubleReward() {
    CloseSelf();
    if (rewardDataList.empty()) return;
    RewardGoodsData& head = rewardDataList.front();
    if (head.awaitingVideo) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) {
        ShowHead();
        return;
    }
    // Set before the ad is requested, since the callback pays only a batch that has this flag.
    // From here on OnClaimReward refuses the batch, so it stays in front while new ones queue
    // behind it.
    head.awaitingVideo = true;
    const uint64_t serial = head.serial;
    videoBatch_ = serial;
    // The Ref is tested before anything is reached through this, as the display may be gone when
    // the video succeeds. Once VideoEnded has cleared awaitingVideo the callback pays nothing, so
    // a batch is paid either doubled here or singly by the claim button.
    x->ShowRewardAd([this, serial, ref = engine::Ref<GoodsRewardTip>(this)] {
        if (ref.Get() == nullptr) return;
        RewardGoodsData* b = FindBatch(serial);
        if (b == nullptr || !b->awaitingVideo) return;  // the video's success pays once
        // The moved-from entry keeps its serial, a plain number, so the search below still finds
        // it. It is erased before the action runs, as in OnClaimReward.
        RewardGoodsData batch = std::move(*b);
        rewardDataList.erase(
            std::find_if(rewardDataList.begin(), rewardDataList.end(),
                         [serial](const RewardGoodsData& d) { return d.serial == serial; }));
        if (videoBatch_ == serial) videoBatch_ = 0;
        if (batch.rewardClaimAction) batch.rewardClaimAction();
        ClaimReward(batch.goodsDataList, batch.rewardPos, true, batch.isLevel,
                    batch.isLackIngredient, batch.creditedByAction);
        ShowHead();
    });
    // No video was ready: the request ended at once (the network-error tip showed), and the
    // plain claim is offered again.
    if (RewardGoodsData* b = FindBatch(serial);
        b != nullptr && b->awaitingVideo && !x->HasPendingRewardAd()) {
        // The batch was looked up afresh because ShowRewardAd may already have run the callback
        // and removed it. Clearing the flag lets the plain claim work again.
        b->awaitingVideo = false;
        videoBatch_ = 0;
        ShowHead();
    }
}

void GoodsRewardTip::VideoEnded(SorvoSdk::AdEventType result, const std::string& tag) {
    using T = SorvoSdk::AdEventType;
    if (result != T::RewardAdShowFailed && result != T::RewardAdClosed) return;
    // Events of other rewarded videos carry another tag and are ignored. After a paid success
    // videoBatch_ is 0, so a close event that follows stops here; a close without success goes on
    // and releases the batch.
    if (videoBatch_ == 0 || tag != XGlobal::rewardVideoTag) return;
    RewardGoodsData* b = FindBatch(videoBatch_);
    videoBatch_ = 0;
    if (b == nullptr || !b->awaitingVideo) return;
    // A failed or cancelled video leaves the plain reward to claim.
    b->awaitingVideo = false;
    ShowHead();
}

void GoodsRewardTip::ClaimReward(const std::vector<GoodsData>& goodsList, GoodsRewardPos rewardPos,
                                 bool doubleReward, bool islevel, bool islackingredient,
                                 bool creditedByAction) {
    // This also guards goodsList.back() further down, which is undefined on an empty vector.
    if (goodsList.empty()) return;
    XGlobal* x = XGlobal::instance();
    const bool ordinary = !islevel && !islackingredient;
    // Credited now, before any icon flies: the flight is only the picture. A batch its claim
    // action credited is not credited again.
    if (x != nullptr && !creditedByAction) {
        // Ordinary goods are credited in full here, doubled if asked. A level batch of 100 coins
        // and 20 experience already has its one share: a plain claim adds nothing, a doubled one
        // adds 100 coins, making 200 coins and still 20 experience.
        if (ordinary) {
            x->ClaimGoodsReward(goodsList, rewardPos, doubleReward);
        } else if (doubleReward) {
            // Its caller credited one share; the doubling adds the second where doubling
            // applies.
            std::vector<GoodsData> second;
            for (const GoodsData& g : goodsList)
                if (Doubles(g)) second.push_back(g);
            x->ClaimGoodsReward(second, rewardPos, false);
        }
    }
    RefreshNumbers();
    // The bag opened is the bag claimed: the last card bag of the batch, in the card-bag
    // popup when it is one of the listed card bags, else (a symbol box) in the box popup.
    CardBagType claimedBag = CardBagType::None;
    for (const GoodsData& g : goodsList)
        if (g.goodsType == GoodsType::CardBag)
            if (auto kind = XGlobal::ConvertEnumType<CardBagType>(engine::EnumName(g.goodsId)))
                claimedBag = *kind;
    const bool lastIsBag = goodsList.back().goodsType == GoodsType::CardBag;
    // An ordinary batch opens a bag only when a bag is its last good, while a level or
    // missing-ingredient batch opens one from any position. A bag followed by coins thus opens
    // nothing in the first case and can open in the second.
    if (claimedBag != CardBagType::None && (lastIsBag || !ordinary)) {
        GlobalData* data = GlobalData::Instance();
        const bool listed = data != nullptr && data->GetCardBag(claimedBag) != nullptr &&
                            claimedBag != CardBagType::VideoBag;
        // Must come after the crediting above, so that a bag credited there is in the count. A
        // listed bag with a count of zero opens nothing; an unlisted one opens the other popup,
        // and only from an ordinary batch.
        if (listed && LocalDB::GetCardBagCount(claimedBag, true) > 0) {
            XGlobal::curCardBagReadyOpenTimes = 1;
            XGlobal::curReadyCardBagType = claimedBag;
            XGlobal::GameOverToOpenCard = false;
            XGlobal::InOpenCardnoOUT = false;
            XGlobal::PayToOpenCard = true;
            if (RunHooks::pushPopup) RunHooks::pushPopup("OpenCardPopup");
        } else if (!listed && ordinary) {
            XGlobal::curReadyCardBagType = claimedBag;
            if (RunHooks::pushPopup) RunHooks::pushPopup("OpenCard");
        }
    }
    if (!RewardServices::flyGoods) return;
    const engine::Vector3 source = transform().position();
    for (size_t i = 0; i < goodsList.size(); ++i) {
        const GoodsData& g = goodsList[i];
        if (g.goodsType == GoodsType::CardBag) continue;  // card bags do not fly
        const std::string_view flyType =
            g.goodsType == GoodsType::Exp ? std::string_view("Exp") : engine::EnumName(g.goodsId);
        engine::Vector3 target = RewardServices::goodsTarget
                                     ? RewardServices::goodsTarget(g.goodsType, g.goodsId)
                                     : engine::Vector3();
        // Level goods all fly to the fixed target. In a missing-ingredient batch only experience
        // does; its other goods keep the target found above.
        if (islevel || (islackingredient && g.goodsType == GoodsType::Exp))
            target = levelRewarFlyTrans;
        // Judged by position in the full list, so when a card bag comes last no flight carries the
        // refresh; the one after crediting has already run.
        const bool last = i + 1 == goodsList.size();
        RewardServices::flyGoods(flyType, source, target,
                                 last ? std::function<void()>(RefreshNumbers) : nullptr);
    }
}
