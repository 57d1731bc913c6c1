// The two video-paid prize wheels: the lottery after a run ("LotteryPopup", its wheel
// `LuckyTurntable`) and the score wheel before a run ("SoreLottry", `ScoreLotteryPopUp`). A spin
// is paid by a rewarded video; its answer is taken once and only for the request it answers.
// The wheel turns in a step routine on game time (WheelTurn) and settles its spin exactly once:
// when it stops, or at once when the popup is hidden while it still turns.
#pragma once

#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "rewards/wheels/WheelDraws.h"
#include "ui/framework/UIBaseScreen.h"

// One segment of a wheel: the rotation that brings it under the pointer, its bonus (score wheel).
class Lotteryitem : public engine::Component {
public:
    void InitShow(int idx);  // icon and count of lotteryData[idx]
    static void Reflect(engine::FieldList<Lotteryitem>& f);

    float angle = 0;
    int score = 0;
};

class LotteryPopup;

class LuckyTurntable : public engine::Component {
public:
    void InitItem();
    void OnStartClick();
    void OnDisable() override;
    // Settles a spin still turning (the popup hidden): its prize is granted once, now.
    void SettleNow();

    void SetCurState(WheelTurn::State s);
    WheelTurn::State CurState() const { return turn.state; }
    float GetEndAngle();

    static void Reflect(engine::FieldList<LuckyTurntable>& f);

    engine::Ref<engine::Transform> node;
    engine::Ref<engine::GameObject> btnRandom;       // "again"
    engine::Ref<engine::GameObject> btnRandom_play;  // the first spin
    LotteryPopup* lotterpop = nullptr;
    std::vector<Lotteryitem*> itemList;
    int curChooseIdx = 1;
    int showTime = 0;
    WheelTurn turn;

    // Tests: the video request a spin click made, and its answer.
    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request);

private:
    engine::Routine Spin();
    void onFinish();
    void ShowAgainBtn();
    float SegmentAngle(int idx) const;

    std::optional<int> prize_;  // the drawn entry owed by the spin now turning
    bool owed_ = false;
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    engine::RoutineHandle spin_;
    engine::RoutineHandle maskTimer_;
};

class LotteryPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;
    void FreshCoin() override;
    void OnBack() override;
    void OnClose();
    void OnFinish(const Card* card);

    static void Reflect(engine::FieldList<LotteryPopup>& f);

    LuckyTurntable* luck = nullptr;
    engine::Ref<engine::Button> CloseBtn;

private:
    bool bound_ = false;
};

class ScoreLotteryPopUp : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;
    void OnStartClick();
    void OnStartPlayClick();
    void OnClose();
    float GetEndAngle();

    static void Reflect(engine::FieldList<ScoreLotteryPopUp>& f);

    engine::Ref<engine::Transform> node;
    engine::Ref<engine::GameObject> btnRandom;       // "play": starts the run with the bonus
    engine::Ref<engine::GameObject> btnRandom_play;  // the spin
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Text> scoreMultiple;
    std::vector<Lotteryitem*> itemList;
    int curChooseIdx = 1;
    WheelTurn turn;

    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request);

private:
    engine::Routine Spin();
    engine::Routine CountUp(int level, int score);
    void SetCurState(WheelTurn::State s);
    float SegmentAngle(int idx) const;

    bool bound_ = false;
    bool won_ = false;  // a spin has stopped in this showing: play is offered
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    engine::RoutineHandle spin_;
    engine::RoutineHandle maskTimer_;
};
