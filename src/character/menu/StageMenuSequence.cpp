/*
 * Plays clips one after another: Step either counts down the current clip or asks the subclass's
 * Pick for the next one and plays it. isPlay is the wish to go on and running_ tells OnUpdate
 * whether to step, so a stop takes effect only when Step next reaches a pick. Starting picks at
 * once, so the subclasses that reset their selection do it before calling the base start.
 */
#include "character/menu/StageMenuSequence.h"

#include "character/Runner.h"
#include "character/menu/MenuPoints.h"
#include "character/model/CharacterModel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

void StageMenuSequence::StartPlayIdleRummagesAnimation() {
    running_ = true;
    isPlay = true;
    waitingOneMore_ = false;
    Step(true);
}

void StageMenuSequence::StopPlayIdleRummagesAnimation() {
    // running_ stays true, so playing() does too until Step sees isPlay: two updates later, or one
    // if waitingOneMore_ was already set.
    isPlay = false;
    animationTime = 0;
}

void StageMenuSequence::OnUpdate() {
    if (running_) Step(false);
}

void StageMenuSequence::Step(bool first) {
    if (!first) {
        if (!waitingOneMore_) {
            if (animationTime > 0) {
                // With a 1 s clip and 0.25 s frames, the start leaves 0.75, three updates reach 0,
                // the fourth sets waitingOneMore_ and the fifth picks.
                animationTime -= engine::Time::deltaTime();
                return;
            }
            waitingOneMore_ = true;  // used up: one more step before the next pick
            return;
        }
        waitingOneMore_ = false;
    }
    if (!isPlay) {
        running_ = false;
        OnEnded();
        return;
    }
    const std::string next = Pick();
    engine::Animation* a = anim.Get();
    engine::AnimationState* s = a != nullptr && !next.empty() ? a->GetState(next) : nullptr;
    if (s == nullptr) {
        // Nothing to play (no clips, or one the component lacks): the sequence ends rather
        // than pick again every frame.
        engine::Debug::LogWarning("StageMenuSequence on '" + gameObject().name() +
                                  "': no clip '" + next + "' to play; it stops");
        isPlay = false;
        running_ = false;
        OnEnded();
        return;
    }
    a->Play(next);
    current_ = next;
    ++plays_;
    animationTime = s->length();
    if (animationTime > 0)
        animationTime -= engine::Time::deltaTime();  // counted down in the same step
    else
        waitingOneMore_ = true;
}

void RandomMode::Start() {
    if (anim.Get() != nullptr) return;
    if (IRunner* r = IRunner::Current())
        if (auto* m = r->RunnerTransform().gameObject().GetComponentInChildren<CharacterModel>(true))
            anim = m->GetAnimation();
}

void RandomMode::StartPlayIdleRummagesAnimation() {
    if (IRunner* r = IRunner::Current()) {
        r->RunnerTransform().SetPosition(transform().position());
        r->RunnerTransform().SetRotation(transform().rotation());
    }
    selectClip.clear();
    StageMenuSequence::StartPlayIdleRummagesAnimation();
}

void RandomMode::StopPlayIdleRummagesAnimation() {
    StageMenuSequence::StopPlayIdleRummagesAnimation();
}

std::string RandomMode::Pick() {
    std::vector<const std::string*> candidates;
    // Matching is by name, so repeated entries drop out together: {A, B, A} after A leaves only B,
    // while after B it leaves A twice.
    for (const std::string& c : idelRummages)
        if (c != selectClip) candidates.push_back(&c);
    // One clip only (every candidate is the last one): it plays again rather than nothing.
    if (candidates.empty() && !idelRummages.empty()) candidates.push_back(&idelRummages.front());
    if (candidates.empty()) return {};
    selectClip = *candidates[static_cast<size_t>(
        character::StageRange(0, static_cast<int>(candidates.size())))];
    return selectClip;
}

void LoopMode::StopPlayIdleRummagesAnimation() {
    StageMenuSequence::StopPlayIdleRummagesAnimation();
}

void OrderMode::StartPlayIdleRummagesAnimation() {
    selectIndex = -1;
    StageMenuSequence::StartPlayIdleRummagesAnimation();
}

void OrderMode::StopPlayIdleRummagesAnimation() {
    StageMenuSequence::StopPlayIdleRummagesAnimation();
}

std::string OrderMode::Pick() {
    if (orders.empty()) return {};
    // From -1, three clips give 0, 1, 2, 2 and so on. The empty check above matters here: with no
    // clips the cap would be -1, which the cast turns into a huge index.
    selectIndex = std::min(selectIndex + 1, static_cast<int>(orders.size()) - 1);
    return orders[static_cast<size_t>(selectIndex)];
}
