/*
 * Runs two rewarded-video offers from tap to payout, and decides when leaving the shop brings one
 * up. A tap numbers a new request and hands the video a callback carrying that number; the
 * callback leads to AnswerVideo, which accepts the current number once and passes the goods to the
 * claim-reward hook. The shop-close offer pays a fixed amount of the currency whose panel is in
 * view, while the bubble offer draws a weighted row from the table in GlobalData. Daily limits and
 * the bubble streak are kept in LocalDB, so they are not part of either component's state.
 */
#include "screens/videos/VideoOfferTips.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "rewards/TipManager.h"
#include "run/Game.h"

namespace {

void Statistics(std::string_view event, int amount) {
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
}

bool VideoReady() {
    return SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag);
}

// Binds the button on this object, or on its child `path`, to `op`.
template <class F>
void BindOwnButton(engine::GameObject& go, const char* path, F op) {
    engine::GameObject* target = &go;
    if (path != nullptr) {
        engine::Transform* t = go.transform().Find(path);
        // A missing child, or one without a Button, is passed over silently; the other panel's
        // button still gets its handler.
        if (t == nullptr) return;
        target = &t->gameObject();
    }
    if (auto* b = target->GetComponent<engine::Button>()) b->onClick.AddListener(op);
}

void ShowGoods(const std::vector<GoodsData>& list, GoodsRewardPos pos) {
    // An empty list stops here, so a bubble row of an unsupported kind opens no claim window. The
    // hook is the one way goods leave this file, and while it is unset nothing is handed out.
    if (list.empty()) return;
    if (EconomyServices::showClaimReward) EconomyServices::showClaimReward(list, pos, nullptr);
}

}  // namespace

namespace video_tips {

// With weights 20, 0 and 30, a draw of 0 to 19 picks row 0 and 20 to 49 picks row 2. The
// comparison is strict, so a row of zero weight is never picked by the loop, even at a draw of 0.
int PickBubbleRow(const std::vector<Card>& rows, int r) {
    if (rows.empty()) return -1;
    int64_t running = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A negative weight counts as zero, and GetEndAngle must clamp the same way or its draw
        // would not match these totals. The 64-bit total keeps large weights from overflowing.
        running += std::max(0, rows[i].percentNum);
        if (running > r) return static_cast<int>(i);
    }
    // Reached when no running total exceeds the draw, as when every weight is zero.
    return rows.size() > 1 ? 1 : 0;
}

std::vector<GoodsData> BubbleRowGoods(const Card& row) {
    switch (row.type) {
        case CardType::Gem:
            return {{GoodsType::Money, GoodsId::Gem, row.rewardNum}};
        case CardType::Coin:
            return {{GoodsType::Money, GoodsId::Coin, row.rewardNum}};
        case CardType::CharSymbol:
            return {{GoodsType::Symbol,
                     static_cast<GoodsId>(
                         RewardBubbleVideoBtnHelper::ConverSymbolTypeToGoodId(row.characterSymbolType)),
                     row.rewardNum}};
        // An empty list means there is nothing to pay; callers must not read its first element.
        default:
            return {};
    }
}

bool OfferOnShopClose(bool coinShop) {
    if (const Game* g = Game::Instance(); g != nullptr && g->IsInGame.Value()) return false;
    if (LocalDB::IspayedCloseShopBillingToady()) return false;
    constexpr int kItem = static_cast<int>(RemoteConfigVideoAndBilling::CloseShop_Video_Enable);
    if (!LocalDB::IsShowCloseShopGemandCoin() || LocalDB::IsShowToGetRemoteConfig_Billing(kItem) != 0 ||
        !LocalDB::IsShowToGetRemoteConfig(kItem))
        return false;
    // Counted only after every condition has passed, so a shop closing that shows no offer uses up
    // none of the day's showings.
    LocalDB::UpdateaddShowToGetRemoteConfig(kItem);
    TipManager::ShowTip(TipManager::TipMode::CloseShopVideoTip, !coinShop);
    return true;
}

}  // namespace video_tips

// ---------------------------------------------------------------- shop-close offer

void CloseShopVideoTip::Reflect(engine::FieldList<CloseShopVideoTip>& f) {
    f("videoLoadingMaskObjcoin", &CloseShopVideoTip::videoLoadingMaskObjcoin)(
        "videoLoadingMaskObjgem", &CloseShopVideoTip::videoLoadingMaskObjgem)(
        "IsCoin", &CloseShopVideoTip::IsCoin);
}

void CloseShopVideoTip::Awake() {
    // AddListener adds to what is already bound. Without this guard a repeated Awake would make
    // one tap run OnClick twice, asking for two videos with the second request cancelling the
    // first.
    if (bound_) return;
    bound_ = true;
    engine::Ref<CloseShopVideoTip> self(this);
    // The handler holds a Ref and tests it on each tap, so it does nothing once the tip is gone.
    // Both panels share it, and OnClick works out which one is in view.
    auto click = [self] {
        if (CloseShopVideoTip* t = self.Get()) t->OnClick();
    };
    BindOwnButton(gameObject(), "PanelCoin/VideoBtn", click);
    BindOwnButton(gameObject(), "PanelGem/VideoBtn", click);
}

void CloseShopVideoTip::ReadOfferKind() {
    // The layer shows the coin or the gem panel; the one in view is the offer.
    if (engine::Transform* gem = transform().Find("PanelGem"))
        IsCoin = !gem->gameObject().activeSelf();
}

void CloseShopVideoTip::Update() {
    if (maskLeft_ <= 0) return;
    // Unscaled time lets the mask run out even while the game's time scale is zero. A maskLeft_ of
    // zero or less means no mask is pending.
    maskLeft_ -= engine::Time::unscaledDeltaTime();
    if (maskLeft_ <= 0) SetLoading(false);
}

void CloseShopVideoTip::SetLoading(bool show) {
    engine::GameObject* mask = IsCoin ? videoLoadingMaskObjcoin.Get() : videoLoadingMaskObjgem.Get();
    if (mask != nullptr) mask->SetActive(show);
}

bool CloseShopVideoTip::CheckHasRewardAd() {
    if (VideoReady()) return true;
    // Each further tap without a video starts the full wait again.
    maskLeft_ = video_tips::kLoadingMaskSeconds;
    SetLoading(true);
    return false;
}

std::vector<GoodsData> CloseShopVideoTip::OfferGoods() const {
    if (IsCoin) return {{GoodsType::Money, GoodsId::Coin, 1000}};
    return {{GoodsType::Money, GoodsId::Gem, 10}};
}

void CloseShopVideoTip::OnClick() {
    // Has to come first: the loading mask, the goods and the event names all follow IsCoin.
    ReadOfferKind();
    if (!CheckHasRewardAd()) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // A new tap supersedes a video that never answered (closed or failed).
    const int request = ++videoRequest_;
    videoAnswered_ = false;
    x->ShowRewardAd([request, ref = engine::Ref<CloseShopVideoTip>(this)] {
        if (CloseShopVideoTip* self = ref.Get()) self->AnswerVideo(request);
    });
}

// If a second tap raises videoRequest_ to 2, a late answer to request 1 is dropped, the first
// answer to 2 goes on, and a repeat of 2 is dropped. Before the first tap videoAnswered_ starts
// out true, so a call with request 0 is turned away as well.
void CloseShopVideoTip::AnswerVideo(int request) {
    if (request != videoRequest_ || videoAnswered_) return;
    // Marked before the visibility test, so an answer that arrives while the tip is closed is used
    // up and cannot pay after the tip opens again.
    videoAnswered_ = true;
    // A tip closed before the video ended pays nothing.
    if (!gameObject().activeInHierarchy()) return;
    const std::vector<GoodsData> list = OfferGoods();
    // Reading the first element is sound because OfferGoods returns exactly one entry for either
    // currency.
    Statistics(IsCoin ? "CoinGet_shopclose" : "GemGet_shopclose", list[0].goodsNum);
    ShowGoods(list, GoodsRewardPos::ShopVideo);
    SorvoSdk::Instance().TrackEvent(
        IsCoin ? "Video_CloseShopCoin_Success" : "Video_CloseShopGem_Success", "");
    Close();
}

void CloseShopVideoTip::Close() {
    TipManager::CloseTip(TipManager::TipMode::CloseShopVideoTip);
}

// ---------------------------------------------------------------- bubble video button

void RewardBubbleVideoBtnHelper::Reflect(engine::FieldList<RewardBubbleVideoBtnHelper>& f) {
    f("videoLoadingMaskObj", &RewardBubbleVideoBtnHelper::videoLoadingMaskObj);
}

void RewardBubbleVideoBtnHelper::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<RewardBubbleVideoBtnHelper> self(this);
    BindOwnButton(gameObject(), nullptr, [self] {
        if (RewardBubbleVideoBtnHelper* b = self.Get()) b->OnClick();
    });
}

void RewardBubbleVideoBtnHelper::Update() {
    if (maskLeft_ <= 0) return;
    maskLeft_ -= engine::Time::unscaledDeltaTime();
    if (maskLeft_ <= 0)
        if (engine::GameObject* m = videoLoadingMaskObj.Get()) m->SetActive(false);
}

bool RewardBubbleVideoBtnHelper::CheckHasRewardAd() {
    if (VideoReady()) return true;
    maskLeft_ = video_tips::kLoadingMaskSeconds;
    if (engine::GameObject* m = videoLoadingMaskObj.Get()) m->SetActive(true);
    return false;
}

// Symbol types without a case of their own are paid as T_tabbu, so a new symbol needs its own case
// here.
int RewardBubbleVideoBtnHelper::ConverSymbolTypeToGoodId(SymbolType type) {
    switch (type) {
        case SymbolType::K_kitu:
            return static_cast<int>(GoodsId::K_kitu);
        case SymbolType::W_wufe:
            return static_cast<int>(GoodsId::W_wufe);
        default:
            return static_cast<int>(GoodsId::T_tabbu);
    }
}

// Weights 10, -5 and 20 sum to 30, and the draw runs from 0 up to but not including 30. The result
// points into GlobalData's own table, so use it at once and do not keep it across a reload of that
// table.
const Card* RewardBubbleVideoBtnHelper::GetEndAngle() const {
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr || d->mainBubbleRewardData.empty()) return nullptr;
    const std::vector<Card>& rows = d->mainBubbleRewardData;
    int64_t sum = 0;
    for (const Card& c : rows) sum += std::max(0, c.percentNum);
    // Without a positive weight, or with a sum too large for an int, the draw is 0 and
    // PickBubbleRow settles the row.
    const int r = sum > 0 && sum <= INT_MAX ? engine::Random::Range(0, static_cast<int>(sum)) : 0;
    const int i = video_tips::PickBubbleRow(rows, r);
    return i < 0 ? nullptr : &rows[static_cast<size_t>(i)];
}

void RewardBubbleVideoBtnHelper::OnClick() {
    // The click is reported only when a video is ready, yet the request below is made in both
    // cases.
    if (VideoReady()) {
        SorvoSdk::Instance().TrackEvent("Video_BubbleRewards_Click", "");
        Statistics("Video_BubbleRewards_Click", 0);
    }
    // Closing the tip through its video button grants nothing; the video pays instead.
    TipManager::CloseTip(TipManager::TipMode::BubbleVideo_Tip, &gameObject());
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // Without a video the request shows the network-error tip and never answers.
    const int request = ++videoRequest_;
    videoAnswered_ = false;
    x->ShowRewardAd([request, ref = engine::Ref<RewardBubbleVideoBtnHelper>(this)] {
        if (RewardBubbleVideoBtnHelper* self = ref.Get()) self->AnswerVideo(request);
    });
}

// Unlike the shop-close offer, this one does not ask whether its object is still in view: OnClick
// has already closed the tip by the time the video answers.
void RewardBubbleVideoBtnHelper::AnswerVideo(int request) {
    if (request != videoRequest_ || videoAnswered_) return;
    videoAnswered_ = true;
    const Card* row = GetEndAngle();
    // An empty table is logged and pays nothing, but the events and the streak update below still
    // run.
    if (row == nullptr) GlobalInit::Log("bubble video: the bubble reward table is empty");
    const std::vector<GoodsData> list = row != nullptr ? video_tips::BubbleRowGoods(*row)
                                                       : std::vector<GoodsData>{};
    Statistics("GemGet_look", XGlobal::FREE_BubbleGEMS_NUM);
    ShowGoods(list, GoodsRewardPos::BubbleVideo);
    SorvoSdk::Instance().TrackEvent("Video_BubbleRewards_Success", "");
    // True records a watched video; OnCloseNoVideo passes false for a declined one.
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(true);
}

void RewardBubbleVideoBtnHelper::OnCloseNoVideo() {
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(false);
}
