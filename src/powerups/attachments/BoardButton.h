// The in-run board button: slides in when the player owns boards, shows how many, draws the
// board's use and cool-down as a radial fill and puts a board on when tapped.
#pragma once

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

class Game;

#define POWERUPS_BOARD_BUTTON_STATE(X) X(Normal, 0) X(Using, 1) X(ColdDown, 2) X(None, 3)
ENGINE_ENUM(BoardButtonState, POWERUPS_BOARD_BUTTON_STATE)
#define POWERUPS_SLIDE_STATE(X) \
    X(_notset, 0) X(OnScreen, 1) X(OffScreen, 2) X(AnimatingIn, 3) X(AnimatingOut, 4)
ENGINE_ENUM(AnimatingState, POWERUPS_SLIDE_STATE)

class HelmetButtonHelp : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void Show();
    void UpdateLabels();
    void SetState(BoardButtonState s);
    void OnClick();
    // The board's events: on (Using), ended (ColdDown).
    void OnSwitchHelmet(engine::GameObject* board);
    void OnEndHelmet();
    void OnHelmetInCooling(float rate);

    static void Reflect(engine::FieldList<HelmetButtonHelp>& f);

    BoardButtonState state = BoardButtonState::None;
    AnimatingState animatingState = AnimatingState::OffScreen;
    engine::Ref<engine::Transform> target;
    engine::Vector3 onScreen;
    engine::Vector3 offScreen;
    float _duration = 0.5f;
    float _current = 0;
    engine::Ref<engine::Text> amountLbl;
    engine::Ref<engine::Image> coldDownSprite;
    bool isActive = false;

private:
    void SlideIn();
    void SlideOut();
    void WatchRunStarts();
    bool bound_ = false;
    engine::Ref<Game> watched_;
};
