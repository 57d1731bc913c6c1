// Small idle sequences that keep a figure busy on an animation component: random clips never
// the same twice in a row (`RandomMode`), one clip over and over (`LoopMode`), clips in order
// with the last one repeating (`OrderMode`). Whoever holds a sequence starts it, advances it
// once per frame (`OnUpdate`) and stops it; the menu stage itself is driven by its waypoints.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"

class StageMenuSequence : public engine::Component {
public:
    virtual void StartPlayIdleRummagesAnimation();
    virtual void StopPlayIdleRummagesAnimation();
    void OnUpdate();
    void OnNewGameStart() { StopPlayIdleRummagesAnimation(); }
    bool playing() const { return running_; }
    // The clip last started ("" before the first).
    const std::string& current() const { return current_; }
    // How many clips it has started.
    int plays() const { return plays_; }

    float animationTime = 0;
    engine::Ref<engine::Animation> anim;
    bool isPlay = false;

protected:
    // The next clip to play, "" when there is none (the sequence then ends).
    virtual std::string Pick() = 0;
    virtual void OnEnded() {}
    void Step(bool first);

    bool running_ = false;  // the routine exists
    bool waitingOneMore_ = false;
    std::string current_;
    int plays_ = 0;
};

class RandomMode : public StageMenuSequence {
public:
    void Start() override;
    void StartPlayIdleRummagesAnimation() override;
    void StopPlayIdleRummagesAnimation() override;
    std::vector<std::string> idelRummages;
    std::string selectClip;

protected:
    std::string Pick() override;
    void OnEnded() override { selectClip.clear(); }
};

class LoopMode : public StageMenuSequence {
public:
    void StopPlayIdleRummagesAnimation() override;
    std::string loopClip;

protected:
    std::string Pick() override { return loopClip; }
};

class OrderMode : public StageMenuSequence {
public:
    void StartPlayIdleRummagesAnimation() override;
    void StopPlayIdleRummagesAnimation() override;
    std::vector<std::string> orders;
    int selectIndex = -1;

protected:
    std::string Pick() override;
    void OnEnded() override { selectIndex = -1; }
};
