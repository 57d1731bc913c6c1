// Two video offers that live on the tip layer:
// - `CloseShopVideoTip`: the offer shown when the shop closes (1000 coins or 10 gems for a
//   rewarded video; the coin or gem panel the layer shows decides which).
// - `RewardBubbleVideoBtnHelper`: the video button of the bubble video tip; a watched video
//   draws one row of the bubble reward table.
// Without a video ready each shows its loading mask for 3 real seconds instead; a video's
// answer pays once, and only for the request it answers.
#pragma once

#include <vector>

#include "definitions/CardData.h"
#include "definitions/Goods.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

namespace video_tips {

// The row a draw r in [0, sum of weights) picks: the first whose running weight exceeds r;
// with no positive weight, row 1 (row 0 when there is only one); -1 for an empty table.
int PickBubbleRow(const std::vector<Card>& rows, int r);
// The goods a bubble row pays: gems, coins or character symbols; nothing for other kinds.
std::vector<GoodsData> BubbleRowGoods(const Card& row);
// Leaving the shop: after enough close-shop showings today, and while the remote configuration
// enables it (first field 0) and its pacing allows, counts one showing and shows the shop-close
// offer: gems when `coinShop` is false, coins when true. Not during a run, nor when today's
// close-shop bundles were bought. Returns whether the offer shows.
bool OfferOnShopClose(bool coinShop);
// Seconds the loading mask stays after a tap without a video.
inline constexpr float kLoadingMaskSeconds = 3.0f;

}  // namespace video_tips

class CloseShopVideoTip : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The offer's button: the video when one is ready, else the loading mask for 3 s.
    void OnClick();
    void Close();
    bool CheckHasRewardAd();
    void SetLoading(bool show);
    // The goods of the offer the tip shows.
    std::vector<GoodsData> OfferGoods() const;
    // Tests: the open request and its answer.
    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request);

    static void Reflect(engine::FieldList<CloseShopVideoTip>& f);

    engine::Ref<engine::GameObject> videoLoadingMaskObjcoin;
    engine::Ref<engine::GameObject> videoLoadingMaskObjgem;
    bool IsCoin = true;

private:
    void ReadOfferKind();
    float maskLeft_ = 0;
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    bool bound_ = false;
};

class RewardBubbleVideoBtnHelper : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void OnClick();
    // The tip's decline: the next offer grows (the streak of declined bubble videos).
    void OnCloseNoVideo();
    bool CheckHasRewardAd();
    // The row a watched video pays, drawn from the bubble reward table; nullptr without rows.
    const Card* GetEndAngle() const;
    static int ConverSymbolTypeToGoodId(SymbolType type);
    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request);

    static void Reflect(engine::FieldList<RewardBubbleVideoBtnHelper>& f);

    engine::Ref<engine::GameObject> videoLoadingMaskObj;

private:
    float maskLeft_ = 0;
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    bool bound_ = false;
};
