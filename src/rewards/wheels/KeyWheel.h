// The key wheel ("WheelSurfPopup"): a spin is paid by a watched video (while the day's free
// views last) or by 20 gems, draws one prize by the alias method, credits it at once and then
// turns the wheel on a trapezoidal speed profile so it stops inside the prize's arc while the
// pointer flicks over the pegs; the free-reward popup shows the prize afterwards (it pays
// nothing again). The arithmetic (target, profile, pointer, payout) is free of widgets.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "profile/WheelReward.h"
#include "ui/framework/UIBaseScreen.h"

class PlayerInfo;

namespace keywheel {

// `max` when the change would leave the band |max - init|, else acc x time + current.
float CalcSpeed(float current, float init, float max, float acc, float time);

// The pointer's triangle wave: 0 at each peg, `delta` half way between two pegs, `frequency`
// pegs per half turn (delta = 180 / frequency). 0 when frequency <= 0.
float ClampAngel(float a, float delta, int frequency);

// The clockwise travel of a spin that stops on prize `id` at arc unit `u` (in display units
// counted from the start of prize 0): targetAngel - u x 360 / total.
float Travel(int targetAngel, int u, int total);

// The arc units a stop on prize `id` may take: at least 2 units inside either edge of its arc.
// An arc of 4 units or less has no such range: its middle is the only stop (logged).
struct StopRange {
    int lo = 0;
    int hi = 0;
};
std::optional<StopRange> StopUnits(const std::vector<int>& weights, int id);

// Credits one prize: coins, gems, or a power-up's stock; symbols credit nothing here.
// Returns false for a prize that credits nothing.
bool PayReward(PlayerInfo& player, const WheelReward& reward);

// The speed profile of one spin: speeding up at `acc`, cruising at `speed`, slowing at `dec`,
// over exactly `travel` degrees (clockwise). A profile that cannot run (speed, acc or dec not
// above 0, or a travel shorter than speeding up and slowing down) still ends: with no
// acceleration it turns the whole travel in its first frame; with too short a travel it never
// cruises.
struct SpinProfile {
    void Begin(float speed, float travel, float acc, float dec);
    bool Running() const { return running; }
    // One frame of dt seconds: the degrees the wheel turns clockwise now (negative for the
    // closing correction of an overshoot). `finished` is set on the frame the spin ends.
    float Step(float dt, bool* finished);
    // The speed as a share of the cruising speed (the pointer's swing).
    float SpeedShare() const { return speed > 0 ? std::abs(v / speed) : 0.0f; }

    float speed = 0, acc = 0, dec = 0, travel = 0;
    float tA = 0, tC = 0, tD = 0, T = 0;
    float t = 0, v = 0;
    bool running = false;
    bool degenerate = false;
};

}  // namespace keywheel

// The spin button: a watched video while the day's free lottery views last, else `amount` gems.
// `OnButtonClick` runs once per paid spin; a video's answer counts only for the request it
// answers.
class LotteryButtonHelp : public engine::Component {
public:
    void Start() override;
    void Reload();
    void OnClick();
    // Tests: the video request made, and its answer.
    int VideoRequest() const { return videoRequest_; }
    void RewardAdSuc(int request);

    static void Reflect(engine::FieldList<LotteryButtonHelp>& f);

    engine::Ref<engine::Text> usecoinAmound;
    engine::Ref<engine::GameObject> free;
    engine::Ref<engine::GameObject> usePay;
    int amount = 20;
    bool useFree = false;
    std::function<void()> OnButtonClick;
    std::function<bool()> busy;  // a spin is running: the click is refused

private:
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
};

class WheelSurfPopup : public UIBaseScreen {
public:
    static constexpr int needKeys = 20;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;
    void OnClose();
    void OnStartRoll();
    void Roll();
    int Random(const std::vector<double>& shares);
    void GoTo(int id);
    void OnEnd();
    void FreshCoin() override;

    static void Reflect(engine::FieldList<WheelSurfPopup>& f);

    engine::Ref<engine::Text> coinLabel;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Transform> pointer;
    engine::Ref<engine::Transform> wheel;
    bool willInitUI = true;
    std::vector<int> rewardDisplayWeights;
    std::vector<WheelReward> rewardItems;
    int targetAngel = 1800;
    float targetVelocity = 540;
    int pointerTargetAngel = 30;
    int pointerFrequency = 4;
    float acc = 360;
    float dec = 180;
    LotteryButtonHelp* buttonHelp = nullptr;
    std::vector<double> probability;
    int currentId = -1;
    bool rotatoing = false;
    float pointerDeltaAngel = 45;
    int total = 0;
    float wheelAngle = 0;  // the wheel's local z angle

private:
    engine::Routine Spin();
    void SetMask(bool on);

    bool bound_ = false;
    keywheel::SpinProfile profile_;
    engine::RoutineHandle spin_;
};
