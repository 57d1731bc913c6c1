/*
 * Runs one spin of a prize wheel from payment to the display of the prize. The spin button takes a
 * watched video or gems and then calls OnButtonClick, which leads through OnStartRoll to Roll: it
 * draws an index, credits and saves the prize, and passes the index to GoTo. GoTo turns the index
 * into degrees to travel and starts the Spin routine, which asks the speed profile for a step per
 * frame until it reports the end. While `rotatoing` is set, new spins and closing are refused.
 */
#include "rewards/wheels/KeyWheel.h"

#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/FreeRewardManager.h"
#include "profile/PlayerInfo.h"
#include "rewards/wheels/WheelDraws.h"
#include "ui/framework/UIScreenController.h"

namespace {

// "X" and the count (built in two steps: a one-character prefix concatenation trips a false
// overlap warning of the compiler).
std::string XCount(int value) {
    std::string s(1, 'X');
    s.append(std::to_string(value));
    return s;
}

}  // namespace

namespace keywheel {

// The band reaches to both sides of `init`. With init 0 and max 540, a speed of 536 that gains 6
// is cut to 540, while a falling speed may pass a little below 0 (2 less 3 gives -1) uncut.
float CalcSpeed(float current, float init, float max, float acc, float time) {
    const float next = acc * time + current;
    if (std::abs(next - init) > std::abs(max - init)) return max;
    return next;
}

// Folds the angle into 0 to 360 and finds the tooth of the wave it falls in. With delta 45 and
// frequency 4, an angle of 100 lies in the rising half 90 to 135 and gives 10; 170 lies in the
// falling half 135 to 180 and gives 10 too.
float ClampAngel(float a, float delta, int frequency) {
    if (frequency <= 0 || !(delta > 0)) return 0;
    float r = std::fmod(a + 360.0f, 360.0f);
    // std::fmod keeps the sign of its argument, and the wheel's angle falls far below 0 during a
    // spin: -1710 + 360 leaves -270 here, which becomes 90.
    if (r < 0) r += 360.0f;
    for (int i = 0; i < frequency; ++i) {
        const float lo = 2.0f * i * delta;
        const float mid = (2.0f * i + 1) * delta;
        const float hi = (2.0f * i + 2) * delta;
        if (lo < r && r <= mid) return r - lo;
        if (mid < r && r <= hi) return hi - r;
    }
    return 0;
}

// With 1800, u = 25 and a total of 100 units, the travel is 1800 - 90 = 1710 degrees. Turned
// clockwise from 0, the wheel then stands at -1710, the same position as +90, the angle of unit
// 25.
float Travel(int targetAngel, int u, int total) {
    if (total <= 0) return static_cast<float>(targetAngel);
    return static_cast<float>(targetAngel) - static_cast<float>(u) * 360.0f / total;
}

// An arc begins after the sum of the arcs before it. For weights 45, 45, 45 and id 1 it covers
// units 45 to 89, and the stops run from 47 to 87. Negative weights count as 0, as in the total
// Awake adds up; the two must agree for units and degrees to match.
std::optional<StopRange> StopUnits(const std::vector<int>& weights, int id) {
    if (id < 0 || id >= static_cast<int>(weights.size())) return std::nullopt;
    int start = 0;
    for (int i = 0; i < id; ++i) start += std::max(0, weights[i]);
    const int w = std::max(0, weights[id]);
    // With 4 units the upper end of the range would fall below the lower one; 5 units leave
    // exactly one stop, start + 2.
    if (w <= 4) {
        GlobalInit::Log("WheelSurfPopup: prize " + std::to_string(id) + " has an arc of " +
                        std::to_string(w) + " units; the wheel stops in its middle");
        return StopRange{start + w / 2, start + w / 2};
    }
    return StopRange{start + 2, start + w - 3};
}

// Makes no Save call itself; Roll saves after it. A count of 0 or less is turned away first, so
// such an entry cannot take coins or gems from the player.
bool PayReward(PlayerInfo& player, const WheelReward& reward) {
    if (reward.count <= 0) return false;
    switch (reward.type) {
        case WheelRewardType::Coin:
            player.amountOfCoins(player.amountOfCoins() + reward.count);
            return true;
        case WheelRewardType::Key:
            player.amountOfKeys(player.amountOfKeys() + reward.count);
            return true;
        case WheelRewardType::Scorebooster:
            player.IncreaseUpgradeAmount(PropType::scorebooster, reward.count);
            return true;
        case WheelRewardType::Headstart:
            player.IncreaseUpgradeAmount(PropType::headstart2000, reward.count);
            return true;
        case WheelRewardType::VoskSymbol:
        case WheelRewardType::SnorvelSymbol:
            return false;
    }
    return false;
}

// Splits the travel into three phases. At speed 540, acc 360 and dec 180, speeding up takes 1.5 s
// and 405 degrees, slowing down 3 s and 810 degrees. A travel of 1800 leaves 585 degrees for
// cruising, about 1.08 s, so T is about 5.58 s.
void SpinProfile::Begin(float speedIn, float travelIn, float accIn, float decIn) {
    speed = speedIn;
    travel = travelIn;
    acc = accIn;
    dec = decIn;
    t = 0;
    v = 0;
    running = true;
    degenerate = !(speed > 0) || !(acc > 0) || !(dec > 0);
    if (degenerate) {
        GlobalInit::Log("WheelSurfPopup: a spin needs speed, acceleration and deceleration above 0");
        // The travel stays set: Step hands it out whole and ends the spin, so the wheel still gets
        // to its prize.
        tA = tC = tD = T = 0;
        return;
    }
    tA = speed / acc;
    tD = speed / dec;
    const float accAngle = acc * 0.5f * tA * tA;
    const float decAngle = dec * 0.5f * tD * tD;
    // A travel shorter than speeding up and slowing down never cruises (it would run backwards).
    tC = std::max(0.0f, (travel - accAngle - decAngle) / speed);
    T = tA + tC + tD;
}

// Call it once per frame until `finished` is set; later calls return 0 and do not set it again.
// The end is noticed at the start of a call, so the frame that carries t past T still turns
// normally and the next one closes the spin.
float SpinProfile::Step(float dt, bool* finished) {
    *finished = false;
    if (!running) return 0;
    if (degenerate) {
        running = false;
        *finished = true;
        return travel;
    }
    if (t >= T) {
        const float last = (t - T) * v * 0.5f;
        running = false;
        v = 0;
        *finished = true;
        return last;
    }
    const float previous = v;
    float step = 0;
    if (t + dt <= tA) {
        v = CalcSpeed(v, 0, speed, acc, dt);
        step = std::abs((v + previous) * dt * 0.5f);
    } else if (t >= tA + tC) {
        v = CalcSpeed(v, 0, speed, -dec, dt);
        step = std::abs((v + previous) * dt * 0.5f);
    } else {
        v = speed;
        step = v * dt;
        // The whole frame was counted at full speed, so the part before tA gives back half of the
        // missing speed: with 534 before and 0.01 s left to tA, that is 6 x 0.01 / 2 = 0.03
        // degrees.
        if (previous < speed) step += (speed - previous) * (tA - t) * -0.5f;
        if (t + dt > tA + tC) {
            const float over = t + dt - tA - tC;
            v = CalcSpeed(speed, 0, speed, -dec, over);
            step -= (speed - v) * over;
        }
    }
    t += dt;
    return step;
}

}  // namespace keywheel

// ---------------------------------------------------------------- the spin button

void LotteryButtonHelp::Reflect(engine::FieldList<LotteryButtonHelp>& f) {
    f("usecoinAmound", &LotteryButtonHelp::usecoinAmound)("free", &LotteryButtonHelp::free)(
        "usePay", &LotteryButtonHelp::usePay)("amount", &LotteryButtonHelp::amount);
}

void LotteryButtonHelp::Start() {
    if (engine::Text* t = usecoinAmound.Get()) t->text = std::to_string(amount);
    Reload();
}

void LotteryButtonHelp::Reload() {
    // Free while a video is ready and the day's lottery views last; else the gem price.
    PlayerInfo& p = PlayerInfo::Instance();
    useFree = SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag) &&
              p.CheckIfLotteryCanWatchFreeView();
    if (engine::GameObject* g = free.Get()) g->SetActive(useFree);
    if (engine::GameObject* g = usePay.Get()) g->SetActive(!useFree);
    if (engine::Text* t = usecoinAmound.Get()) t->text = std::to_string(amount);
}

// Reload runs again because the video's readiness or the day's views may have changed since the
// button was drawn; the state at the tap decides how the spin is paid.
void LotteryButtonHelp::OnClick() {
    if ((busy && busy()) || !videoAnswered_) return;  // one spin at a time
    Reload();
    if (useFree) {
        XGlobal* x = XGlobal::instance();
        if (x == nullptr) return;
        // The request is opened before the video is asked for, so an answer given inside that call
        // would already be accepted. The Ref is resolved when the answer comes, as the button may
        // be gone by then.
        const int request = ++videoRequest_;
        videoAnswered_ = false;
        x->ShowRewardAd([request, ref = engine::Ref<LotteryButtonHelp>(this)] {
            if (LotteryButtonHelp* self = ref.Get()) self->RewardAdSuc(request);
        });
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.amountOfKeys() < amount) {
        if (UIScreenController* c = UIScreenController::Instance())
            c->PushPopup("NotEnoughCoinKeyPopup");
        return;
    }
    // Taken and saved before the callback, because the callback draws and credits the prize: won
    // gems are added to the reduced amount.
    p.amountOfKeys(p.amountOfKeys() - amount);
    p.Save();
    if (OnButtonClick) OnButtonClick();
}

void LotteryButtonHelp::RewardAdSuc(int request) {
    // Only the answer to the request still open counts, once.
    if (request != videoRequest_ || videoAnswered_) return;
    videoAnswered_ = true;
    PlayerInfo::Instance().UseLotteryWatchView();
    if (OnButtonClick) OnButtonClick();
}

// ---------------------------------------------------------------- the popup

void WheelSurfPopup::Reflect(engine::FieldList<WheelSurfPopup>& f) {
    ReflectBaseScreen(f);
    f("coinLabel", &WheelSurfPopup::coinLabel)("mask", &WheelSurfPopup::mask)(
        "pointer", &WheelSurfPopup::pointer)("wheel", &WheelSurfPopup::wheel)(
        "willInitUI", &WheelSurfPopup::willInitUI)(
        "rewardDisplayWeights", &WheelSurfPopup::rewardDisplayWeights)(
        "rewardItems", &WheelSurfPopup::rewardItems)("targetAngel", &WheelSurfPopup::targetAngel)(
        "targetVelocity", &WheelSurfPopup::targetVelocity)(
        "pointerTargetAngel", &WheelSurfPopup::pointerTargetAngel)(
        "pointerFrequency", &WheelSurfPopup::pointerFrequency)("acc", &WheelSurfPopup::acc)(
        "dec", &WheelSurfPopup::dec);
}

void WheelSurfPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    if (engine::Transform* t = transform().Find("Window/SpinBtn")) {
        buttonHelp = t->gameObject().GetComponent<LotteryButtonHelp>();
        if (buttonHelp != nullptr) {
            buttonHelp->OnButtonClick = [this] { OnStartRoll(); };
            buttonHelp->busy = [this] { return rotatoing; };
            BindButton(t->gameObject().GetComponent<engine::Button>(), "OnClick",
                       [this] { buttonHelp->OnClick(); });
        }
    }
    if (buttonHelp == nullptr) GlobalInit::LogError("WheelSurfPopup: the template has no spin button");
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    total = 0;
    for (int w : rewardDisplayWeights) total += std::max(0, w);
    probability.clear();
    // Keeps the order of rewardItems, since the index drawn from it picks both the prize and its
    // arc.
    for (const WheelReward& r : rewardItems) probability.push_back(r.probability);
    pointerDeltaAngel = pointerFrequency > 0 ? 180.0f / pointerFrequency : 0.0f;
    if (rewardDisplayWeights.size() != rewardItems.size() || total <= 0)
        GlobalInit::Log("WheelSurfPopup: " + std::to_string(rewardItems.size()) + " prizes and " +
                        std::to_string(rewardDisplayWeights.size()) +
                        " arcs (total " + std::to_string(total) + "): the wheel cannot spin");
    if (willInitUI)
        for (size_t i = 0; i < rewardItems.size(); ++i)
            if (engine::Transform* t = wheel.Get() != nullptr
                                           ? wheel.Get()->Find("Item" + std::to_string(i) +
                                                               "/Count")
                                           : nullptr)
                if (auto* txt = t->gameObject().GetComponent<engine::Text>())
                    txt->text = XCount(rewardItems[i].count);
    if (engine::Transform* w = wheel.Get()) wheelAngle = w->localEulerAngles().z;
}

void WheelSurfPopup::Show() {
    UIBaseScreen::Show();
    SetMask(false);
    if (buttonHelp != nullptr) buttonHelp->Reload();
    FreshCoin();
}

void WheelSurfPopup::Hide() {
    // The prize is already credited: leaving during a spin only stops the turning.
    if (spin_) StopRoutine(spin_);
    spin_ = {};
    // The stopped routine can no longer clear this; left true, it would refuse the next spin and
    // keep the popup from closing.
    rotatoing = false;
    SetMask(false);
    UIBaseScreen::Hide();
}

void WheelSurfPopup::OnBack() {
    OnClose();
}

void WheelSurfPopup::OnClose() {
    if (rotatoing) return;  // the popup stays while the wheel turns
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void WheelSurfPopup::FreshCoin() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* t = coinLabel.Get()) t->text = std::to_string(p.amountOfCoins());
    if (engine::Text* t = GemAmout.Get()) t->text = std::to_string(p.amountOfKeys());
}

void WheelSurfPopup::SetMask(bool on) {
    if (engine::GameObject* g = mask.Get()) g->SetActive(on);
}

void WheelSurfPopup::OnStartRoll() {
    if (rotatoing) return;
    SetMask(true);
    Roll();
}

int WheelSurfPopup::Random(const std::vector<double>& shares) {
    // The game's seeded stream, so a seeded play draws the same prize every time.
    AliasMethod alias(shares, engine::Random::Generator());
    return alias.next();
}

void WheelSurfPopup::Roll() {
    // Cleared before the checks, so a roll that draws nothing leaves no earlier prize behind for
    // OnEnd.
    currentId = -1;
    if (rewardDisplayWeights.size() != rewardItems.size() || total <= 0) {
        SetMask(false);
        return;
    }
    const int id = Random(probability);
    if (id < 0 || id >= static_cast<int>(rewardItems.size())) {
        SetMask(false);  // nothing to draw (logged by the draw): no prize, no spin
        return;
    }
    rotatoing = true;
    currentId = id;
    // Credited and saved before the wheel moves, so a spin cut short loses nothing. The labels are
    // not refreshed until the spin is over, which keeps the result hidden.
    keywheel::PayReward(PlayerInfo::Instance(), rewardItems[id]);
    PlayerInfo::Instance().Save();
    GoTo(id);
}

void WheelSurfPopup::GoTo(int id) {
    const std::optional<keywheel::StopRange> range = keywheel::StopUnits(rewardDisplayWeights, id);
    const int u = range ? engine::Random::Range(range->lo, range->hi + 1) : 0;
    const float travel = keywheel::Travel(targetAngel, u, total);
    if (spin_) StopRoutine(spin_);
    profile_ = {};
    // The final angle does not depend on where the wheel stood.
    float z = std::fmod(wheelAngle, 360.0f);
    if (z < 0) z += 360.0f;
    wheelAngle = z;
    // Adding z takes the wheel back to 0 first: standing at 90 with a travel of 1710, it turns
    // 1800 degrees and ends at -1710 again.
    profile_.Begin(targetVelocity, travel + z, acc, dec);
    spin_ = StartRoutine(Spin());
}

engine::Routine WheelSurfPopup::Spin() {
    while (true) {
        bool finished = false;
        const float step = profile_.Step(engine::Time::deltaTime(), &finished);
        wheelAngle -= step;
        if (engine::Transform* w = wheel.Get()) {
            w->SetLocalEulerAngles({0, 0, wheelAngle});
            // The prizes orbit the centre upright.
            for (size_t i = 0; i < rewardItems.size(); ++i)
                if (engine::Transform* t = w->Find("Item" + std::to_string(i)))
                    t->SetLocalEulerAngles({0, 0, -wheelAngle});
        }
        if (finished) break;
        if (engine::Transform* p = pointer.Get()) {
            // The lean shrinks with the speed. At full speed and a wave of 10 out of 45 degrees it
            // is 30 x 10 / 45, about 6.7 degrees; at half speed about 3.3.
            const float swing = profile_.SpeedShare() * static_cast<float>(pointerTargetAngel);
            const float wave = pointerDeltaAngel > 0
                                   ? keywheel::ClampAngel(wheelAngle, pointerDeltaAngel,
                                                          pointerFrequency) /
                                         pointerDeltaAngel
                                   : 0.0f;
            p->SetLocalEulerAngles({0, 0, swing * wave});
        }
        co_await engine::NextFrame{};
    }
    // Released before OnEnd, as is the handle below, so code run from there finds no spin in
    // progress and a Hide does not try to stop the routine it was called from.
    rotatoing = false;
    if (engine::Transform* p = pointer.Get()) p->SetLocalEulerAngles({0, 0, 0});
    spin_ = {};
    OnEnd();
}

// `done` lifts the mask that OnStartRoll put up. The reward manager receives it along with the
// prize; with no manager or no valid prize it runs at once, since otherwise the mask would stay.
void WheelSurfPopup::OnEnd() {
    auto done = [ref = engine::Ref<WheelSurfPopup>(this)] {
        if (WheelSurfPopup* self = ref.Get()) {
            self->SetMask(false);
            if (self->buttonHelp != nullptr) self->buttonHelp->Reload();
            self->FreshCoin();
        }
    };
    FreeRewardManager* m = FreeRewardManager::Instance();
    if (m == nullptr || currentId < 0 || currentId >= static_cast<int>(rewardItems.size())) {
        done();
        return;
    }
    m->SetFreeRewardType(rewardItems[currentId], done);
}
