/*
 * Runs two wheels whose spins are paid by a watched video: one hands out a prize card, the other a
 * score for the next run. Both follow the same path: OnStartClick opens a numbered video request,
 * AnswerVideo accepts its answer, draws the entry through GetEndAngle and starts the Spin routine,
 * which steps `turn` frame by frame until it stops. The entry is thus settled before the disc
 * moves. The lottery wheel pays through its popup's OnFinish, even when hidden in mid turn; the
 * score wheel keeps its result until the player starts the run.
 */
#include "rewards/wheels/LotteryPopups.h"

#include <cmath>
#include <string>

#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Resources.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "screens/results/GameOverScreen.h"
#include "ui/menu/MainScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr std::string_view kSpinSound = "sfx_ui_zhuanpan";
// The spelling is part of the players' stored data: under another key GetInt would find 0, and the
// first-spin rule would apply once more to players who have already used it.
constexpr std::string_view kFirstSpinKey = "FisrtLotterty";
constexpr int kSegments = 8;

void Track(std::string_view event) {
    SorvoSdk::Instance().TrackEvent(event, "");
    OzmiCloud::Instance().Statistics("", "", event, 0, 0);
}

// "x" and the multiplier (built in two steps: a one-character prefix concatenation trips a false
// overlap warning of the compiler).
std::string Multiplier(int value) {
    std::string s(1, 'x');
    s.append(std::to_string(value));
    return s;
}

void PlaySpinSound() {
    if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull()) a->playSound(kSpinSound, 1);
}

void SetShown(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void SetInteractable(engine::GameObject* go, bool on) {
    if (go == nullptr) return;
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = on;
}

// The segments below a wheel's turning node, "Item0", "Item1", ... in entry order.
std::vector<Lotteryitem*> FindSegments(engine::Transform* node) {
    // Indices in this list are matched with indices of the data, so the items must be numbered
    // without a gap and each carry a Lotteryitem. The search ends at the first missing number; an
    // item without the component is passed over, which moves the later ones down by one.
    std::vector<Lotteryitem*> items;
    if (node == nullptr) return items;
    for (int i = 0; i < kSegments; ++i) {
        engine::Transform* t = node->Find("Item" + std::to_string(i));
        if (t == nullptr) break;
        if (auto* item = t->gameObject().GetComponent<Lotteryitem>()) items.push_back(item);
    }
    return items;
}

// Turns a wheel's disc; its segments turn back by as much, so they orbit the centre upright.
void TurnDisc(engine::Transform* node, const std::vector<Lotteryitem*>& items, float rotation) {
    if (node == nullptr) return;
    node->SetLocalEulerAngles({0, 0, rotation});
    for (Lotteryitem* item : items) item->transform().SetLocalEulerAngles({0, 0, -rotation});
}

const std::vector<Card>* LotteryData() {
    GlobalData* d = GlobalData::Instance();
    return d != nullptr ? &d->lotteryData : nullptr;
}

const std::vector<Card>* ScoreLotteryData() {
    GlobalData* d = GlobalData::Instance();
    return d != nullptr ? &d->scoreLotteryData : nullptr;
}

// The loading mask below a button, shown for 3 real seconds when no video is ready.
engine::Routine HideMaskLater(engine::GameObject* mask) {
    co_await engine::WaitForSecondsRealtime(3.0);
    mask->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------- segments

void Lotteryitem::Reflect(engine::FieldList<Lotteryitem>& f) {
    f("angle", &Lotteryitem::angle)("score", &Lotteryitem::score);
}

// Fills one segment from entry `idx`. Without data, or with an index outside it, the template's
// picture and text stay as they are.
void Lotteryitem::InitShow(int idx) {
    const std::vector<Card>* data = LotteryData();
    GlobalData* gd = GlobalData::Instance();
    if (data == nullptr || idx < 0 || idx >= static_cast<int>(data->size())) return;
    const Card& c = (*data)[idx];
    if (engine::Transform* t = transform().Find("Icon"))
        if (auto* img = t->gameObject().GetComponent<engine::Image>()) {
            // The data's sprite when there is a picture of that name, else the game's own icon
            // of the kind (never a blank panel).
            std::string sprite, fallback;
            switch (c.type) {
                case CardType::Gem:
                    sprite = gd->GetPropSprite(PropType::gem);
                    fallback = "GemIcon";
                    break;
                case CardType::Coin:
                    sprite = gd->GetPropSprite(PropType::coin);
                    fallback = "CoinIcon";
                    break;
                case CardType::Ingredient:
                    sprite = gd->GetIngredientSprite(c.ingredientType);
                    fallback = "BasketIcon";
                    break;
                case CardType::CharSymbol:
                    sprite = gd->GetCharacterSymbolHeadIconSprite(c.characterSymbolType);
                    fallback = "RecordTrophy";
                    break;
                default: break;
            }
            // The existence test needs the full path, while the image takes the bare name. A kind
            // not listed above has neither sprite nor fallback and keeps the template's picture.
            if (sprite.empty() || !engine::Resources::Exists("Sprites/" + sprite + ".png"))
                sprite = fallback;
            if (!sprite.empty()) img->sprite = sprite;
        }
    if (engine::Transform* t = transform().Find("Text"))
        if (auto* txt = t->gameObject().GetComponent<engine::Text>())
            txt->text = std::to_string(c.rewardNum);
}

// ---------------------------------------------------------------- the lottery wheel

void LuckyTurntable::Reflect(engine::FieldList<LuckyTurntable>& f) {
    f("node", &LuckyTurntable::node)("btnRandom", &LuckyTurntable::btnRandom)(
        "btnRandom_play", &LuckyTurntable::btnRandom_play);
}

// Runs on each Show of the popup. Setting showTime to 0 makes the next spin count as the first,
// which renews the offer of an extra one. With 8 entries and 6 segments, the first 6 entries are
// shown.
void LuckyTurntable::InitItem() {
    itemList = FindSegments(node.Get());
    SetShown(btnRandom_play, true);
    showTime = 0;
    SetShown(btnRandom, false);
    if (const std::vector<Card>* data = LotteryData())
        for (int i = 0; i < static_cast<int>(data->size()) && i < static_cast<int>(itemList.size());
             ++i)
            itemList[i]->InitShow(i);
}

// Turn state and buttons change together here: in any state but None, the spin-again button and
// the popup's close button take no taps.
void LuckyTurntable::SetCurState(WheelTurn::State s) {
    turn.state = s;
    const bool idle = s == WheelTurn::State::None;
    SetInteractable(btnRandom.Get(), idle);
    if (lotterpop != nullptr) SetInteractable(lotterpop->CloseBtn.Get() != nullptr
                                                  ? &lotterpop->CloseBtn.Get()->gameObject()
                                                  : nullptr,
                                              idle);
}

float LuckyTurntable::SegmentAngle(int idx) const {
    if (idx >= 0 && idx < static_cast<int>(itemList.size())) return itemList[idx]->angle;
    return itemList.size() > 1 ? itemList[1]->angle : 0.0f;
}

// More than a lookup: it plays the sound, draws the entry, may use up the first-spin rule and
// leaves the result in `prize_`. Call it once per paid spin, as a second call would replace the
// prize.
float LuckyTurntable::GetEndAngle() {
    PlaySpinSound();
    prize_.reset();
    const std::vector<Card>* data = LotteryData();
    if (data == nullptr) return SegmentAngle(1);
    bool tookFirst = false;
    // A stored 0, also the default without the key, means the first-spin rule is still open. It is
    // closed below only when the draw reports having applied it; otherwise it waits for the next
    // spin.
    const bool pending = Self::PlayerPrefsSelfSelf::GetInt(kFirstSpinKey, 0) == 0;
    std::optional<int> idx = DrawWheelEntry(*data, pending, &tookFirst, "LuckyTurntable");
    if (tookFirst) Self::PlayerPrefsSelfSelf::SetInt(kFirstSpinKey, 1);
    // A draw that gives nothing (no entries, weights all 0) stops on segment 1 and owes nothing.
    if (!idx) return SegmentAngle(1);
    curChooseIdx = *idx;
    prize_ = *idx;
    return SegmentAngle(*idx);
}

void LuckyTurntable::OnStartClick() {
    if (turn.Turning() || !videoAnswered_) return;  // one spin at a time
    SetShown(btnRandom_play, false);
    if (SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        XGlobal* x = XGlobal::instance();
        if (x == nullptr) return;
        // Opened before the video is asked for, so an answer arriving inside the call is accepted
        // too. A repeated answer to request 1 is refused once request 2 is open.
        const int request = ++videoRequest_;
        videoAnswered_ = false;
        x->ShowRewardAd([request, ref = engine::Ref<LuckyTurntable>(this)] {
            if (LuckyTurntable* self = ref.Get()) self->AnswerVideo(request);
        });
        return;
    }
    // A second tap restarts the timer; the earlier one would hide the mask before 3 seconds have
    // passed since that tap.
    if (maskTimer_) StopRoutine(maskTimer_);
    if (engine::GameObject* b = btnRandom.Get())
        if (engine::Transform* m = b->transform().Find("VideoLoadingMask")) {
            m->gameObject().SetActive(true);
            maskTimer_ = StartRoutine(HideMaskLater(&m->gameObject()));
        }
}

void LuckyTurntable::AnswerVideo(int request) {
    // Only the answer to the request still open counts, once.
    if (request != videoRequest_ || videoAnswered_ || turn.Turning()) return;
    videoAnswered_ = true;
    SetShown(btnRandom, false);
    // The draw happens inside this call, before the wheel moves. From here on the prize is owed,
    // and either onFinish or SettleNow hands it over.
    turn.Begin(GetEndAngle());
    owed_ = true;
    SetCurState(WheelTurn::State::Prepared);
    LocalDB::UpdateaddShowToGetRemoteConfig(
        static_cast<int>(showTime != 0 ? RemoteConfigVideoAndBilling::Video_GameOver_LotteryAgain_Enable
                                       : RemoteConfigVideoAndBilling::Video_GameOver_Lottery_Enable));
    if (spin_) StopRoutine(spin_);
    spin_ = StartRoutine(Spin());
}

engine::Routine LuckyTurntable::Spin() {
    while (turn.Turning()) {
        co_await engine::NextFrame{};
        const bool stopped = turn.Step(static_cast<float>(engine::Time::deltaTime()));
        TurnDisc(node.Get(), itemList, turn.rotation);
        if (stopped) {
            // Set to None before onFinish: the close button works again when the prize is shown,
            // the loop's condition ends it, and a Hide set off by the prize finds no turn left to
            // settle.
            SetCurState(WheelTurn::State::None);
            onFinish();
        }
    }
}

// After the first spin showTime is 1 and the again button may be offered; after the second it is 2
// and the offer ends.
void LuckyTurntable::onFinish() {
    ++showTime;
    if (owed_) {
        // Cleared before the handover, so nothing that OnFinish sets off can pay the same spin
        // twice.
        owed_ = false;
        const std::vector<Card>* data = LotteryData();
        const Card* card = prize_ && data != nullptr && *prize_ < static_cast<int>(data->size())
                               ? &(*data)[*prize_]
                               : nullptr;
        prize_.reset();
        if (lotterpop != nullptr) lotterpop->OnFinish(card);
    }
    if (showTime <= 1) ShowAgainBtn();
}

// Ends a running turn at once and pays the entry already drawn, without a new draw. The routine is
// stopped first so that it cannot reach onFinish for the same spin. The spin still counts in
// showTime, but no again button is offered, as the popup is being hidden.
void LuckyTurntable::SettleNow() {
    if (!turn.Turning()) return;
    if (spin_) StopRoutine(spin_);
    spin_ = {};
    turn.state = WheelTurn::State::None;
    SetCurState(WheelTurn::State::None);
    ++showTime;
    if (owed_) {
        owed_ = false;
        const std::vector<Card>* data = LotteryData();
        if (prize_ && data != nullptr && *prize_ < static_cast<int>(data->size()) &&
            lotterpop != nullptr)
            lotterpop->OnFinish(&(*data)[*prize_]);
        prize_.reset();
    }
}

void LuckyTurntable::ShowAgainBtn() {
    SorvoSdk::Instance().TrackEvent("Video_GameOver_LotteryShowAgain", "");
    SetShown(btnRandom, LocalDB::IsShowToGetRemoteConfig(static_cast<int>(
                            RemoteConfigVideoAndBilling::Video_GameOver_LotteryAgain_Enable)));
}

// The sound is started by GetEndAngle and would otherwise go on after the wheel has left the
// screen.
void LuckyTurntable::OnDisable() {
    if (XAudioPlayer* a = XAudioPlayer::InstanceOrNull()) a->stopSound(kSpinSound);
}

void LotteryPopup::Reflect(engine::FieldList<LotteryPopup>& f) {
    ReflectBaseScreen(f);
    f("CloseBtn", &LotteryPopup::CloseBtn);
}

void LotteryPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    if (engine::Transform* w = transform().Find("Window/Wheel")) {
        luck = w->gameObject().GetComponent<LuckyTurntable>();
        if (luck != nullptr) {
            // The way back for the result: without this link the wheel would still turn, but no
            // prize would reach OnFinish and the close button would not be locked.
            luck->lotterpop = this;
            // Both buttons lead to the same method, so the extra spin needs a video of its own.
            if (engine::GameObject* b = luck->btnRandom_play.Get())
                BindButton(b->GetComponent<engine::Button>(), "OnStartClick",
                           [this] { luck->OnStartClick(); });
            if (engine::GameObject* b = luck->btnRandom.Get())
                BindButton(b->GetComponent<engine::Button>(), "OnStartClick",
                           [this] { luck->OnStartClick(); });
        }
    }
    if (luck == nullptr) GlobalInit::LogError("LotteryPopup: the template has no wheel");
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void LotteryPopup::Show() {
    UIBaseScreen::Show();
    if (luck != nullptr) luck->InitItem();
    FreshCoin();
}

void LotteryPopup::Hide() {
    // A popup hidden while its wheel turns still hands over the prize the video paid for.
    if (luck != nullptr) luck->SettleNow();
    UIBaseScreen::Hide();
}

void LotteryPopup::FreshCoin() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* t = coinAmount.Get()) t->text = std::to_string(p.amountOfCoins());
    if (engine::Text* t = GemAmout.Get()) t->text = std::to_string(p.amountOfKeys());
}

void LotteryPopup::OnBack() {
    OnClose();
}

void LotteryPopup::OnClose() {
    if (luck != nullptr && luck->turn.Turning()) return;  // no closing while the wheel turns
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    // Closed before the top screen's name is asked for, so that the name is the one of the screen
    // below; the results screen then gets its CloseLotteryBtn call.
    c->ClosePopup();
    if (c->GetTopScreenName() == "GameoverUI")
        if (GameOverScreen* results = GameOverScreen::instance()) results->CloseLotteryBtn();
}

// `card` is null when the draw gave nothing, and then no tip appears. Coins and gems are also
// reported to the statistics; other goods go straight to the tip. The labels are refreshed last,
// so they show the amounts as they stand after the tip call.
void LotteryPopup::OnFinish(const Card* card) {
    if (card == nullptr) return;
    GoodsData g = WheelPrizeGoods(*card);
    if (g.goodsNum > 0 && g.goodsType == GoodsType::Money) {
        if (XGlobal* x = XGlobal::instance())
            x->TrackOzmiEarnEvent(g.goodsId, GoodsRewardPos::Lottery, g.goodsNum, CardBagType::None,
                                  0);
        OzmiCloud::Instance().Statistics("", "",
                                         g.goodsId == GoodsId::Gem ? "GemGet_tab" : "CoinGet_tab",
                                         0, g.goodsNum);
    }
    std::vector<GoodsData> list{g};
    TipManager::ShowTip(TipManager::TipMode::ClaimReward, list, GoodsRewardPos::None, false, {},
                        false, false);
    FreshCoin();
}

// ---------------------------------------------------------------- the score wheel

void ScoreLotteryPopUp::Reflect(engine::FieldList<ScoreLotteryPopUp>& f) {
    ReflectBaseScreen(f);
    f("node", &ScoreLotteryPopUp::node)("btnRandom", &ScoreLotteryPopUp::btnRandom)(
        "btnRandom_play", &ScoreLotteryPopUp::btnRandom_play)("CloseBtn",
                                                              &ScoreLotteryPopUp::CloseBtn)(
        "scoreMultiple", &ScoreLotteryPopUp::scoreMultiple);
}

void ScoreLotteryPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    // The handlers tell the two buttons apart: btnRandom_play asks for the video and the spin,
    // while btnRandom takes the won score into a run.
    if (engine::GameObject* b = btnRandom_play.Get())
        BindButton(b->GetComponent<engine::Button>(), "OnStartClick", [this] { OnStartClick(); });
    if (engine::GameObject* b = btnRandom.Get())
        BindButton(b->GetComponent<engine::Button>(), "OnStartPlayClick",
                   [this] { OnStartPlayClick(); });
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

// Clearing won_ drops a result that was not played, so a score from an earlier opening cannot
// start a run. The label begins at the player's level alone, such as x3, until a spin adds to it.
void ScoreLotteryPopUp::Show() {
    UIBaseScreen::Show();
    itemList = FindSegments(node.Get());
    won_ = false;
    SetShown(btnRandom, false);
    SetShown(btnRandom_play, true);
    if (engine::Text* t = scoreMultiple.Get())
        t->text = Multiplier(XGlobal::GetPlayerCurLevel());
    for (Lotteryitem* item : itemList) item->transform().SetLocalScale({1, 1, 1});
}

// Unlike the lottery wheel, nothing is settled here: a turn cut short gives no score, as won_ is
// set only where Spin sees the stop.
void ScoreLotteryPopUp::Hide() {
    if (spin_) StopRoutine(spin_);
    spin_ = {};
    SetCurState(WheelTurn::State::None);
    UIBaseScreen::Hide();
}

void ScoreLotteryPopUp::SetCurState(WheelTurn::State s) {
    turn.state = s;
    const bool idle = s == WheelTurn::State::None;
    SetInteractable(btnRandom.Get(), idle);
    if (engine::Button* b = CloseBtn.Get()) b->interactable = idle;
}

float ScoreLotteryPopUp::SegmentAngle(int idx) const {
    if (idx >= 0 && idx < static_cast<int>(itemList.size())) return itemList[idx]->angle;
    return itemList.size() > 1 ? itemList[1]->angle : 0.0f;
}

// Draws as the lottery wheel does but without a first-spin rule, hence false and nullptr. The
// index stays in curChooseIdx, from which Spin and OnStartPlayClick read the score.
float ScoreLotteryPopUp::GetEndAngle() {
    PlaySpinSound();
    const std::vector<Card>* data = ScoreLotteryData();
    std::optional<int> idx =
        data != nullptr ? DrawWheelEntry(*data, false, nullptr, "ScoreLotteryPopUp") : std::nullopt;
    if (!idx) return SegmentAngle(1);
    curChooseIdx = *idx;
    return SegmentAngle(*idx);
}

void ScoreLotteryPopUp::OnStartClick() {
    if (turn.Turning() || !videoAnswered_) return;
    Track("Video_ScoreLottery_Click");
    SetShown(btnRandom_play, false);
    if (SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        XGlobal* x = XGlobal::instance();
        if (x == nullptr) return;
        const int request = ++videoRequest_;
        videoAnswered_ = false;
        x->ShowRewardAd([request, ref = engine::Ref<ScoreLotteryPopUp>(this)] {
            if (ScoreLotteryPopUp* self = ref.Get()) self->AnswerVideo(request);
        });
        return;
    }
    if (maskTimer_) StopRoutine(maskTimer_);
    if (engine::GameObject* b = btnRandom.Get())
        if (engine::Transform* m = b->transform().Find("VideoLoadingMask")) {
            m->gameObject().SetActive(true);
            maskTimer_ = StartRoutine(HideMaskLater(&m->gameObject()));
        }
}

void ScoreLotteryPopUp::AnswerVideo(int request) {
    if (request != videoRequest_ || videoAnswered_ || turn.Turning()) return;
    videoAnswered_ = true;
    SetShown(btnRandom, false);
    turn.Begin(GetEndAngle());
    SetCurState(WheelTurn::State::Prepared);
    LocalDB::UpdateaddShowToGetRemoteConfig(
        static_cast<int>(RemoteConfigVideoAndBilling::Video_GameOver_Lottery_Enable));
    // The routine of the last spin may still be counting up the label. Left running, it would
    // return to its loop, find the new turn going and step it a second time in each frame.
    if (spin_) StopRoutine(spin_);
    spin_ = StartRoutine(Spin());
}

engine::Routine ScoreLotteryPopUp::Spin() {
    while (turn.Turning()) {
        co_await engine::NextFrame{};
        const bool stopped = turn.Step(static_cast<float>(engine::Time::deltaTime()));
        TurnDisc(node.Get(), itemList, turn.rotation);
        if (stopped) {
            SetCurState(WheelTurn::State::None);
            won_ = true;
            // After a stop both ways are open: play with this score, or watch another video and
            // spin for a new one.
            SetShown(btnRandom, true);
            SetShown(btnRandom_play, true);
            const int score = curChooseIdx >= 0 && curChooseIdx < static_cast<int>(itemList.size())
                                  ? itemList[curChooseIdx]->score
                                  : 0;
            co_await CountUp(XGlobal::GetPlayerCurLevel(), score);
        }
    }
}

// Raises the label from level to level + score in half a second, as the fraction grows by 2 per
// second. With level 3 and score 10, a fraction of 0.25 shows x5 (2.5 is cut to 2), and the
// clamped last step shows exactly x13.
engine::Routine ScoreLotteryPopUp::CountUp(int level, int score) {
    float fraction = 0;
    while (fraction < 1) {
        fraction += 2.0f * static_cast<float>(engine::Time::deltaTime());
        const float f = std::min(fraction, 1.0f);
        if (engine::Text* t = scoreMultiple.Get())
            t->text = Multiplier(level + static_cast<int>(static_cast<float>(score) * f));
        co_await engine::NextFrame{};
    }
}

void ScoreLotteryPopUp::OnStartPlayClick() {
    if (!won_ || turn.Turning()) return;  // play is offered only after a result
    const int score = curChooseIdx >= 0 && curChooseIdx < static_cast<int>(itemList.size())
                          ? itemList[curChooseIdx]->score
                          : 0;
    // Cleared before the popup closes, so a second tap cannot start another run.
    won_ = false;
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
    if (XGlobal* x = XGlobal::instance()) x->RequestHighScoreRankList();
    // The run gets the segment's score alone; the level that CountUp adds for the label is not
    // part of it.
    MainScreen::StartRun(score);
}

void ScoreLotteryPopUp::OnBack() {
    OnClose();
}

void ScoreLotteryPopUp::OnClose() {
    // The back button comes through here too, so neither way out works during a turn.
    if (turn.Turning()) return;
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}
