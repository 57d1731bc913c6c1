// How the timed power-ups and the jet pack look on the runner: beside the runner's attachments
// (RunnerAttachments, the runner's view), it turns the power-ups' own events into the view's
// reactions: the jet pack's start, take-off, head-start buttons and stop; the super shoes' start
// and stop; the coin magnet's start and end (read from its running flag each frame, as the
// magnet raises no event of its own); the speed-up effect of a stretch cut short goes off.
#pragma once

#include "character/model/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class Flypack;
class RunnerAttachments;

class RunnerPowerupLook : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<RunnerPowerupLook>&) {}

private:
    RunnerAttachments* View() const;
    void SubscribeFlight();

    engine::Ref<Flypack> flight_;
    bool magnetShown_ = false;
    engine::Ref<engine::Animation> armFigure_;  // the figure the magnet's arm layer is set on
    BoomFlight burst_;  // the flight's burst settings, handed to the view at its end
};
