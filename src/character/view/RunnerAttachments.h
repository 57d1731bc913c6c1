// What the runner wears and gives off in a run: the attachment models at the figure's anchors
// (the jet pack with its flame on the back, the coin magnet in the right hand, a super shoe on
// each foot, the board under the feet, the mine car and the raft) and the effects object
// (CharacterRenderingEffects), which it instantiates and sets up with the runner's model.
//
// It sits on the runner beside its figure (RunnerFigure) and answers what the run tells the
// runner's view: the power-ups' starts and ends (their look, RunnerPowerupLook, calls the
// operations below), the runner's stumbles and fire (the dizzy stars and the flames, through
// CharacterHooks), the speed-change sections (the speed lines), a super-shoes jump (the puff),
// the turbo headstart (the jet-pack clouds stretched, the camera shaken) and the way back to the
// menu (everything off). When the shown character changes, the attachments and the effects'
// anchors move to the new figure.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "character/Runner.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

#include "character/model/CharacterModel.h"

class CharacterRenderingEffects;

#define RUNNER_ATTACHMENT_KIND(X) \
    X(Jetpack, 0)                 \
    X(CoinMagnet, 1) X(SuperShoes, 2) X(Board, 3) X(MineCar, 4) X(MineCoinMagnet, 5) X(Raft, 6)
ENGINE_ENUM(RunnerAttachmentKind, RUNNER_ATTACHMENT_KIND)

class RunnerAttachments : public engine::Component {
public:
    static constexpr int kKinds = 7;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The one on the current runner, or null.
    static RunnerAttachments* Instance();

    // ---- attachments ----
    // Shows or hides an attachment (both shoes for the super shoes).
    void Show(RunnerAttachmentKind kind, bool on);
    bool Shown(RunnerAttachmentKind kind) const;
    // The attachment's objects (two for the super shoes: left, right); empty when its model is
    // missing.
    const std::vector<engine::Ref<engine::GameObject>>& Objects(RunnerAttachmentKind kind) const {
        return attachments_[static_cast<int>(kind)];
    }
    CharacterRenderingEffects* effects() const { return effects_.Get(); }
    CharacterModel* model() const { return model_.Get(); }

    // ---- the power-ups' look on the runner ----
    // The jet pack starts: pack and flame on, the flight clouds, anchors reset.
    void OnSwitchToFlypack();
    // The jet pack stops (or the run ends): pack, flame and clouds off, the clouds' shape reset.
    // A pack that was worn bursts: it flies off the runner and explodes (CharacterModel's
    // WaitBoomFlyPack) along `burst`, the last flight's settings without one.
    void FlypackOnStop(const BoomFlight* burst = nullptr);
    // The head-start buttons hid: the end clouds.
    void OnHidTurboHeadstartButtons();
    // The take-off starts: the clouds' rest shape is remembered.
    void SpringJumpOnFlyAheadStart();
    // The take-off's progress (0..1) stretches and tilts the clouds.
    void FlypackOnFlyAheadUpdate(float ratio);
    void OnSwitchToSuperShoes();
    void SuperShoesOnStop();
    // The coin magnet starts: the magnet in the hand (or in the mine car) and its glow.
    void CoinMagnetStart(bool inMineCar);
    // The coin magnet ends: both magnets and glows off, the end burst.
    void CoinMagnetStop();
    // Every power-up attachment and its effect off (the way back to the menu).
    void HideAllPowerups();

    // ---- the runner's effects ----
    // The dizzy stars, unless the current outfit never gets dizzy.
    void PlayXuanYunEffect(bool on);
    // The speed lines off at once (a fatal hit, fire, the menu).
    void StopSpeedUpEffectWhenDie();

    static void Reflect(engine::FieldList<RunnerAttachments>& f);

    std::string effectsTemplate = "Characters/Effects/CharacterRenderingEffects";
    std::string attachmentFolder = "Characters/Attachments";
    // The clouds' tilt (degrees / 1) and stretch over the take-off's progress, clamped to 0..1.
    engine::AnimationCurve jetpackParticleOffsetCurve = StraightCurve();
    engine::Vector3 effectInitRot;             // the clouds' rest rotation (Euler degrees)
    engine::Vector3 effectInitScale{1, 1, 1};  // the clouds' rest local scale
    float headStartSeconds = 1;                // the turbo headstart's shake and stretch

private:
    static engine::AnimationCurve StraightCurve();  // 0 at 0 to 1 at 1
    void MakeAttachments();
    void MakeBoomJetpack();
    // Puts the attachments and the effects' anchors on the figure shown.
    void PlaceOnFigure();
    void Subscribe();
    void InstallHooks();
    engine::Routine HeadStart();

    engine::Ref<CharacterModel> model_;
    engine::Ref<CharacterRenderingEffects> effects_;
    std::array<std::vector<engine::Ref<engine::GameObject>>, kKinds> attachments_;
    std::string placedOn_;  // the figure the attachments sit on
    IRunner* runner_ = nullptr;
    engine::RoutineHandle headStart_;
    static inline engine::Ref<RunnerAttachments> instance_;
};
