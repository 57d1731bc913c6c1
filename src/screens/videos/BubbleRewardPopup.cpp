/*
 * Offers one of two reward packages for a rewarded video and pays it when the video is answered.
 * Show draws the visible package and prepares the symbol reward, GetBubbleReward sends a numbered
 * video request for the package on display, and AnswerVideo pays if that number is still current
 * and unanswered. The request number and the answered flag tie these steps together, and Hide
 * changes both to cancel a request still running. The goods go to the claim display, while the
 * day's video counters are kept in LocalDB.
 */
#include "screens/videos/BubbleRewardPopup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "ui/framework/UIScreenController.h"

namespace {

void Statistics(std::string_view event, int amount) {
    OzmiCloud::Instance().Statistics("", "", event, 0, amount);
}

void SetText(engine::Ref<engine::Text>& t, int value) {
    if (engine::Text* txt = t.Get()) txt->text = std::to_string(value);
}

}  // namespace

void MainBubbleRewardPopUp::Reflect(engine::FieldList<MainBubbleRewardPopUp>& f) {
    ReflectBaseScreen(f);
    f("Panel_1", &MainBubbleRewardPopUp::Panel_1)("Panel_2", &MainBubbleRewardPopUp::Panel_2)(
        "text_Reward1CoinNum", &MainBubbleRewardPopUp::text_Reward1CoinNum)(
        "text_Reward2CoinNum", &MainBubbleRewardPopUp::text_Reward2CoinNum)(
        "text_Reward2GemNum", &MainBubbleRewardPopUp::text_Reward2GemNum)(
        "text_Reward2SymbolNum", &MainBubbleRewardPopUp::text_Reward2SymbolNum)(
        "image_Reward2Symbol", &MainBubbleRewardPopUp::image_Reward2Symbol)(
        "good_1", &MainBubbleRewardPopUp::good_1)("good_2", &MainBubbleRewardPopUp::good_2)(
        "bags", &MainBubbleRewardPopUp::bags);
}

void MainBubbleRewardPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/VideoBtn", "GetBubbleReward", [this] { GetBubbleReward(); });
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    // Just a log entry: the popup still opens, and Show and AnswerVideo check the sizes again
    // before they index the lists.
    if (good_1.empty() || good_2.size() < 2)
        GlobalInit::Log("MainBubbleRewardPopUp: package 1 needs one good and package 2 two (" +
                        std::to_string(good_1.size()) + ", " + std::to_string(good_2.size()) +
                        "): a package without them gives nothing");
}

void MainBubbleRewardPopUp::Show() {
    UIBaseScreen::Show();
    if (SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        Statistics("Video_BubbleRewards_Show", 0);
        SorvoSdk::Instance().TrackEvent("Video_BubbleRewards_Show", "");
    }
    const int r = engine::Random::Range(0, 100);
    // A draw of 50 still picks package 1; 51 is the first that picks package 2.
    const bool second = r > 50;
    if (engine::GameObject* g = Panel_1.Get()) g->SetActive(!second);
    if (engine::GameObject* g = Panel_2.Get()) g->SetActive(second);
    if (!good_1.empty()) SetText(text_Reward1CoinNum, good_1[0].goodsNum);
    if (good_2.size() >= 2) {
        SetText(text_Reward2CoinNum, good_2[0].goodsNum);
        SetText(text_Reward2GemNum, good_2[1].goodsNum);
    }
    // Both packages are prepared whichever shows.
    symbolReady_ = false;
    // Cleared on each Show so that no symbol is left from an earlier one. If no row is open, the
    // label shows 0 and AnswerVideo leaves the symbol out.
    curRewardNum = 0;
    curSelectSymbol = SymbolType::None;
    if (const BoxBag* bag = OpenSymbolBoxBag(XGlobal::GetPlayerCurLevel())) {
        // The upper bound is left out of the draw, as OpenSymbolBoxBag also relies on: getMin 3
        // and getMax 6 give 3, 4 or 5.
        curRewardNum = engine::Random::Range(bag->getMin, bag->getMax);
        curSelectSymbol = bag->characterSymbolType;
        // A drawn count of 0 or less keeps the symbol out of the package even though a kind was
        // chosen.
        symbolReady_ = curRewardNum > 0;
        if (GlobalData* d = GlobalData::Instance())
            if (engine::Image* img = image_Reward2Symbol.Get()) {
                // The symbol's head icon when there is a picture of that name, else the trophy.
                std::string sprite = d->GetCharacterSymbolHeadIconSprite(curSelectSymbol);
                if (sprite.empty() || !engine::Resources::Exists("Sprites/" + sprite + ".png"))
                    sprite = "RecordTrophy";
                img->sprite = sprite;
            }
    } else {
        GlobalInit::Log("MainBubbleRewardPopUp: no symbol row is open at this level: package 2 "
                        "gives its coins and gems only");
    }
    SetText(text_Reward2SymbolNum, curRewardNum);
}

void MainBubbleRewardPopUp::Hide() {
    // A video that ends after the popup went away pays nothing.
    videoAnswered_ = true;
    // The flag above lets the next request through, and the raised number keeps the old answer out
    // even once that request has set the flag back to false.
    ++videoRequest_;
    UIBaseScreen::Hide();
}

void MainBubbleRewardPopUp::OnBack() {
    OnClose();
}

void MainBubbleRewardPopUp::OnClose() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// Example: weights 30 (level 1), 70 (level 5) and 50 (level 10) at level 5 sum to 100. A draw of 0
// to 29 takes the first row and 30 to 99 the second; the third is not open yet. Negative weights
// count as 0.
const BoxBag* MainBubbleRewardPopUp::OpenSymbolBoxBag(int level) const {
    int64_t sum = 0;
    for (const BoxBag& b : bags)
        if (b.getLevel <= level) sum += std::max(0, b.percentNum);
    // The sum is built in 64 bits so that large weights cannot overflow it, and it must fit an int
    // before it is cast for the draw.
    if (sum <= 0 || sum > INT_MAX) return nullptr;
    const int r = engine::Random::Range(0, static_cast<int>(sum));
    int64_t running = 0;
    for (const BoxBag& b : bags) {
        // The level test and the clamp must match the summing loop above, or the running total
        // would no longer end at the drawn range.
        if (b.getLevel > level) continue;
        running += std::max(0, b.percentNum);
        if (r < running) return &b;
    }
    return nullptr;
}

// Shifts 1 to 22 onto ids 20 to 41, so 5 becomes 24. A value outside that range gets 20, the same
// id as 1.
int MainBubbleRewardPopUp::ConverSymbolTypeToGoodId(SymbolType type) {
    const int v = static_cast<int>(type);
    return v >= 1 && v <= 22 ? v + 19 : 20;
}

void MainBubbleRewardPopUp::GetBubbleReward() {
    if (!videoAnswered_) return;  // one video at a time
    const bool ready = SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag);
    if (ready) {
        SorvoSdk::Instance().TrackEvent("Video_BubbleRewards_Click", "");
        Statistics("Video_BubbleRewards_Click", 0);
    }
    XGlobal* x = XGlobal::instance();
    // Leaves before the request state changes, so a later tap can try again.
    if (x == nullptr) return;
    const engine::GameObject* p1 = Panel_1.Get();
    // The package is fixed at the tap and travels with the request. With no Panel_1 it counts as
    // package 2.
    const int package = p1 != nullptr && p1->activeSelf() ? 1 : 2;
    const int request = ++videoRequest_;
    videoAnswered_ = !ready;  // without a video the request never answers
    // The number and the flag are set before this call, so an answer given from inside it is
    // already accepted. The callback holds a Ref, which yields nothing once the popup is gone.
    x->ShowRewardAd([request, package, ref = engine::Ref<MainBubbleRewardPopUp>(this)] {
        if (MainBubbleRewardPopUp* self = ref.Get()) self->AnswerVideo(request, package);
    });
}

void MainBubbleRewardPopUp::AnswerVideo(int request, int package) {
    // Only the answer to the request still open counts, once.
    if (request != videoRequest_ || videoAnswered_) return;
    // Closed before anything is paid, so a second answer to the same request is refused above.
    videoAnswered_ = true;
    std::vector<GoodsData> list;
    if (package == 1) {
        if (!good_1.empty()) list.push_back(good_1[0]);
    } else if (good_2.size() >= 2) {
        list.push_back(good_2[0]);
        list.push_back(good_2[1]);
        if (symbolReady_)
            list.push_back({GoodsType::Symbol,
                            static_cast<GoodsId>(ConverSymbolTypeToGoodId(curSelectSymbol)),
                            curRewardNum});
    }
    for (const GoodsData& g : list) {
        // Symbols are not counted here; the two events cover coins and gems.
        if (g.goodsType != GoodsType::Money) continue;
        if (g.goodsId == GoodsId::Coin) Statistics("CoinGet_bubble", g.goodsNum);
        if (g.goodsId == GoodsId::Gem) Statistics("GemGet_bubble", g.goodsNum);
    }
    LocalDB::UpdateBubbleVideoTimesOneDay(LocalDB::GetBubbleVideoTimesOneDay() + 1);
    // The list is a local copy, so closing the popup first does not disturb the goods handed over
    // below.
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
    if (!list.empty() && EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(list, GoodsRewardPos::BubbleVideo, nullptr);
    SorvoSdk::Instance().TrackEvent("Video_BubbleRewards_Success", "");
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(true);
}
