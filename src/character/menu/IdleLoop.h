// The point where the player's figure stands on the menu stage: it alternates the outfit's
// breathing idle (`IDLEClip`) with a random outfit idle clip, plays each clip's voice while the
// main menu is on top, and plays the stage's presentations (the stage sliding left or right to
// another city, a city being unlocked) on request. A change of character or outfit hands it the
// outfit's clips (`ResetAnimation`) and voices (`SetVoices`).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "character/menu/AvatarAnimations.h"
#include "character/menu/MenuPoints.h"

class IdelLoopRandomAnimation : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnEnd(PointsManager& m) override;
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "IdelLoopRandomAnimation"; }

    void CrossFadeRandomClip(PointsManager& m);
    void PlaySwitchSceneLeftAnimation() { PlaySwitchScene(SwitchSceneLeft); }
    void PlaySwitchSceneRightAnimation() { PlaySwitchScene(SwitchSceneRight); }
    void PlayUnLockNewScreenAnimation();
    // The next step plays the idle clip.
    void forceIDLEAnimation();
    // Puts the New-Year props and their stage bursts away.
    void FORCEreset();
    // The outfit's idle clips fill the slots in turn; its breathing clip becomes the idle clip.
    void ResetAnimation(const std::vector<std::string>& curClip, std::string_view breathClip);
    void SetVoices(std::vector<std::string> voices) { voices_ = std::move(voices); }
    // The shown outfit's menu avatar: its prop switches show the props of the clip that starts.
    void setCurAvatarAni(AvatarAnimations* curvatar) { curAvatarani = curvatar; }
    // Shows the props the clip shows (the space-man extra, New-Year props, iron-man hands,
    // clown balls) and hides the others.
    void SwitchProps(std::string_view animationName);
    // Plays the voice of a clip when the main menu is on top.
    void PlayaniSound(std::string_view animationName);

    std::vector<std::string> randomClip;      // the scene's random idle clips
    std::vector<std::string> randomClipName;  // the slots in use; their number is fixed once built
    bool removeClipAtLast = false;
    std::string IDLEClip;
    std::string clip;  // the last random clip
    float time = 0;
    bool IsIdle = false;
    std::vector<std::string> SwitchSceneLeft, SwitchSceneRight, SwitchUnLockNewScreen;
    engine::Ref<PointsManager> curmanager;
    engine::Ref<AvatarAnimations> curAvatarani;
    // Held: the alternation pauses (the figure's menu avatar plays on it meanwhile).
    bool held = false;

    // Each clip the point starts (the report and tests listen).
    static inline engine::Event<std::string_view> OnClipStarted;

private:
    void BuildSlots();
    void PlaySwitchScene(const std::vector<std::string>& clips);
    // Length of a clip of the figure, 0 when it has none.
    float ClipLength(std::string_view name) const;
    void ShowTabboProps(std::string_view name);
    void LogOnce(const std::string& key, const std::string& line);

    std::vector<std::string> voices_;
    std::set<std::string> logged_;
};

namespace character {
// The voice of a clip from an outfit's voice list: the words of a voice's name after its
// "sfx_Char?_" prefix must all occur in the clip's name (ignoring case); of several, the one
// matching the most words wins, then the first. "" when none matches.
std::string VoiceForClip(const std::vector<std::string>& voices, std::string_view clip);
}  // namespace character
