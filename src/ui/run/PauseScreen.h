// The pause popup ("PausePopup"): freezes the run and blocks its touch controls while up;
// continue resumes at once, the switches turn music and sound on and off, and the exit button
// ends the run as a game over without a revive offer.
#pragma once

#include "engine/Reflect.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class PauseScreen : public UIBaseScreen {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void GainFocus() override;
    void OnBack() override;  // as continue

    void OnContinue();
    void OnMenuClick();
    void OnClickMusic();
    void OnClickSound();
    void FreshSoundMusicState();

    static void Reflect(engine::FieldList<PauseScreen>& f);

    engine::Ref<engine::GameObject> MusicBtn;
    engine::Ref<engine::GameObject> SoundBtn;
    engine::Ref<engine::GameObject> exitBtn;

private:
    void ShowTutorialScreen();
    bool bound_ = false;
};
