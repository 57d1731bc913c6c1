// The celebration staging: a figure on a festive backdrop after a card was unlocked or
// upgraded. `CelebrationClone` puts a ring of copies of an object around itself when it is
// made; `CelebrationBackground` turns its backdrop and places its stripe ring;
// `UICelebrateController` is the scene's one controller; `CelebrationPopup` ("CelebrationPopup")
// shows the card's figure under the celebration anchor of UIModelController, cycling through
// its three poses, over a turning ring of stripes.
#pragma once

#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/widgets/CharacterLevelHelper.h"

class CelebrationClone : public engine::Component {
public:
    void Awake() override;  // builds the ring
    // Builds the ring now; nothing without a target (a second build after the target was
    // destroyed has none).
    void Build();

    static void Reflect(engine::FieldList<CelebrationClone>& f);

    engine::Ref<engine::GameObject> _targetObject;
    int _copyCount = 4;
    bool _destroyOriginal = true;
    float _radius = 1;
    CalcCircularPoint::Axis _axis = CalcCircularPoint::Axis::Z;
    bool _alignToCloner = true;
};

class CelebrationBackground : public engine::Component {
public:
    void Update() override;  // turns the backdrop while shouldRotate

    void Show(engine::Quaternion rotation, bool shouldAnimateStripes, bool shouldRotateBackground);
    void Hide() { visible(false); }
    bool visible() const;
    void visible(bool v);
    void InvertParticlesDirection(bool invert);
    void SetParticleAnimationSpeed(float speed);
    float GetCelebrationAnimationCurveValue(float pos) const;

    static void Reflect(engine::FieldList<CelebrationBackground>& f);

    static constexpr float kDegreesPerSecond = 45;
    engine::Ref<engine::Transform> backgroundRoot;
    engine::Ref<engine::Transform> celebrationCloner;
    engine::AnimationCurve _celebrationAnimationCurve;
    bool shouldRotate = false;
};

class UICelebrateController : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static UICelebrateController* Instance() { return _instance.Get(); }
    static void Reflect(engine::FieldList<UICelebrateController>&) {}

private:
    static engine::Ref<UICelebrateController> _instance;
};

// The popup that celebrates an unlocked or upgraded card.
class CelebrationPopup : public UIBaseScreen {
public:
    enum class Kind { Unlock, Upgrade, BoardUnlock };
    static constexpr std::string_view kName = "CelebrationPopup";

    // Shows the popup at once (over the card panel) for a card; `level` is the card's new level.
    static void Open(CharacterType character, int outfit, Kind kind, int level);
    // The one unlock celebration of a bought card: takes the card's queued unlock reward off the
    // profile's queue (so it is celebrated once) and shows the card at its level after the
    // unlock (at least 1). True when a queued reward was paid out.
    static bool CelebrateQueuedUnlock(CharacterType character, int outfit);
    // The same for a bought board: its queued unlock reward is paid out and the runner shows
    // with the board's name over the backdrop. True when a queued reward was paid out.
    static bool CelebrateQueuedBoardUnlock(Helmets::HelmType helm);
    // The board bought last whose unlock is still queued; notset when none is.
    static Helmets::HelmType QueuedBoardUnlock();
    // Boards bought on the board screen are celebrated once it has closed: the frame after (the
    // closing must finish first), the last queued board unlock opens the celebration; closing
    // that celebration opens the next queued one. Nothing when no board unlock is queued.
    static void CelebrateBoardUnlocksAfterClosing();
    // The white flash the popup opens with (seconds in and out).
    static constexpr float kFlashIn = 0.15f, kFlashOut = 0.35f;
    // The backdrop's template and where it stands under the celebration anchor.
    static constexpr std::string_view kBackdropTemplate = "UIPrefab/Widgets/CelebrationBackdrop";
    static constexpr engine::Vector3 kBackdropPosition{0, 7, -8};

    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnClickClose();
    CelebrationBackground* backdrop() const;

    static void Reflect(engine::FieldList<CelebrationPopup>& f);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;

    struct Request {
        CharacterType character = CharacterType::Tabbo;
        int outfit = 0;
        Kind kind = Kind::Unlock;
        int level = 1;
        Helmets::HelmType helm = Helmets::HelmType::notset;
    };
    static Request pending;

private:
    bool bound_ = false;
    engine::Ref<engine::GameObject> backdrop_;  // made from kBackdropTemplate
    // A board's celebration switches the popups below it off while it shows (the board popup
    // would draw over the figure's band) and back on when it hides.
    std::vector<engine::Ref<engine::GameObject>> switchedOff_;
};
