// The confirmation before the run-start dash's video: the run waits (paused) while it shows;
// its video button plays the rewarded video, whose answer starts the free dash, and its close
// button puts it away and lets the run go on. Both store the tip's toggle ("CheckVideoFastGo",
// 1 on, 0 off).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Selectable.h"

class SlideinPowerupHelper;

class CheckFastGoVideoPopUp : public engine::Component {
public:
    void Awake() override;

    // Pauses the run and shows the tip.
    void Open();
    bool IsOpen() const;
    void OnClickVideo();
    void OnCloseSprintTip();
    // Hides the tip; the run is left as it is (the dash resumes it).
    void Hide();
    // Tests: the open request and its answer.
    int VideoRequest() const { return videoRequest_; }
    void AnswerVideo(int request);

    static void Reflect(engine::FieldList<CheckFastGoVideoPopUp>& f);

    engine::Ref<engine::Toggle> showVideoToggle;
    engine::Ref<SlideinPowerupHelper> fastGoPowerupButton;

private:
    void StoreToggle();
    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    bool bound_ = false;
};
