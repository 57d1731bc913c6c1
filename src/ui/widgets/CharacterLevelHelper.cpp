/*
 * Refreshes the level badge and animates its experience bar. UpdateState either starts the flying
 * stars, whose callback leads through PlayGetEXpEffect to UpdateStateCompelet(true), or calls
 * UpdateStateCompelet(false) at once. That method detects a level-up, writes the texts and then
 * animates or sets the bar. The level and fill it compares with are static, so what one badge
 * shows affects the next. CalcCircularPoint is separate and only computes positions on a circle.
 */
#include "ui/widgets/CharacterLevelHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DelayInvoke.h"
#include "core/XAudioPlayer.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "ui/widgets/CoinsAnimation.h"
#include "ui/widgets/UIEffectsManage.h"

void CharacterLevelHelper::Reflect(engine::FieldList<CharacterLevelHelper>& f) {
    f("levelTxt", &CharacterLevelHelper::levelTxt)("levelBar", &CharacterLevelHelper::levelBar)(
        "expSliderText", &CharacterLevelHelper::expSliderText)("HeadRedPoint",
                                                               &CharacterLevelHelper::HeadRedPoint)(
        "shopCoinBtn", &CharacterLevelHelper::shopCoinBtn)("shopGemBtn",
                                                           &CharacterLevelHelper::shopGemBtn);
}

void CharacterLevelHelper::Awake() {
    // A negative fill means that nothing has been animated yet. Later badges find 0 or more here
    // and keep the shared value.
    if (curLevelBarRate < 0) curLevelBarRate = 0;
}

void CharacterLevelHelper::UpdateState(engine::Vector3 source) {
    if (engine::GameObject* r = HeadRedPoint.Get()) r->SetActive(XGlobal::newPlayerLevel);
    for (engine::GameObject* shop : {shopCoinBtn.Get(), shopGemBtn.Get()})
        if (shop != nullptr) shop->SetActive(false);
    if (levelTxt.Get() == nullptr) return;
    const engine::Vector3 none(1, 1, 1);
    if (!(source == none) && levelBar.Get() != nullptr) {
        const engine::Vector3 target = levelBar.Get()->transform().position();
        CoinsAnimation::Play(fly_type::Exp, source, target, 8, 0.03f, nullptr, true,
                             [ref = engine::Ref<CharacterLevelHelper>(this)] {
                                 if (CharacterLevelHelper* b = ref.Get()) b->PlayGetEXpEffect();
                             });
        // With an animation player present, the callback finishes the refresh; without one, the
        // plain refresh below must run or the badge would stay stale.
        if (CoinsAnimation::Instance() != nullptr) return;
    }
    UpdateStateCompelet(false);
}

void CharacterLevelHelper::PlayGetEXpEffect() {
    if (UIEffectsManage* fx = UIEffectsManage::Instance())
        if (engine::Image* bar = levelBar.Get())
            fx->PlayGet(fly_type::Exp, bar->transform().position());
    UpdateStateCompelet(true);
}

void CharacterLevelHelper::UpdateStateCompelet(bool isAddExp) {
    engine::Text* label = levelTxt.Get();
    if (label == nullptr) return;
    const int level = XGlobal::GetPlayerCurLevel();
    // A lastLevel of 0 means no level has been shown, so the first refresh only records it. Going
    // from 4 to 5 triggers the sound and tip once, as lastLevel is then 5.
    if (lastLevel > 0 && lastLevel < level) {
        DelayInvoke::delayDo(
            [level] {
                if (showLevelUpTip) showLevelUpTip(level);
            },
            0.2f, false);
        if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull())
            audio->playSound(XGlobal::GameSoundName(XGlobal::GameSound::sfx_ui_cook_levelup));
        XGlobal::newPlayerLevel = true;
    }
    lastLevel = level;
    label->text = std::to_string(level);
    // The curve's own percent is 0, not a division by zero, where a level has no span.
    const float fill = XGlobal::GetPlayerCurLevelUpPercent(level);
    if (engine::Text* t = expSliderText.Get()) {
        // Experience gained within this level over what the next one takes: with 350 in total, 300
        // used up by the levels so far and 200 needed, the text is "50/200".
        std::string s = std::to_string(LocalDB::GetCharacterExp() - XGlobal::CalcExpAllLevl(level));
        s += "/";
        s += std::to_string(XGlobal::CalcExpOneLevel(level + 1));
        t->text = s;
    }
    if (!gameObject().activeInHierarchy()) return;  // a hidden badge keeps its old bar
    if (isAddExp) {
        // Stop the running animation first, or two routines would write the same bar each frame.
        if (bar_) StopRoutine(bar_);
        bar_ = StartRoutine(BarAnimation(fill));
    } else {
        SetBar(fill);
    }
}

void CharacterLevelHelper::SetBar(float fill) {
    if (engine::Image* b = levelBar.Get()) b->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

float CharacterLevelHelper::BarSeconds(float from, float to) {
    if (std::fabs(from - to) <= 0.05f) return 0;
    // A lower target means the bar passes through full: 0.8 to 0.3 takes 0.2 + 0.3 = 0.5 s.
    // Differences up to 0.05 are not animated.
    return to < from ? (1 - from) + to : to - from;
}

float CharacterLevelHelper::BarFillAt(float from, float to, float seconds) {
    if (std::fabs(from - to) <= 0.05f) return to;
    const float total = BarSeconds(from, to);
    if (seconds >= total) return to;
    const float f = from + seconds;
    // In that same example, 0.3 s gives 1.1, which wraps to 0.1.
    return f >= 1 ? f - 1 : f;
}

engine::Routine CharacterLevelHelper::BarAnimation(float target) {
    const float from = curLevelBarRate;
    // Stored before the first wait, so an animation that replaces this one starts from this target
    // and not from the partly filled bar.
    curLevelBarRate = target;
    const float total = BarSeconds(from, target);
    for (float t = 0; t < total;) {
        SetBar(BarFillAt(from, target, t));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // Frame steps rarely land on the exact end, and a zero length skips the loop altogether, so
    // the target is set here.
    SetBar(target);
}

engine::Vector3 CalcCircularPoint::CalcCenterOffset(int index) const {
    if (_copyCount <= 0) return {};  // no copies: nothing to spread (and no division by zero)
    // Copies are a full turn divided by their number apart: with 4 copies about Z, index 1 is at a
    // quarter turn, about (0, radius, 0).
    const float angle =
        static_cast<float>(index) * 3.141593f * 2.0f / static_cast<float>(_copyCount);
    const float c = std::cos(angle) * _radius, s = std::sin(angle) * _radius;
    switch (_axis) {
        case Axis::Z:
            return {c, s, 0};
        case Axis::Y:
            return {c, 0, s};
        case Axis::X:
            return {0, c, s};
    }
    return {};
}
