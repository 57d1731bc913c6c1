// The power-up bars of the in-run display: one slot per running timed power-up, its icon and a
// slider that empties as the power-up's timer (the run statistics' record) runs out. The most
// recently registered power-up takes the first slot. A power-up whose timer has gone below
// zero (the board's cool-down) keeps its slot with a blinking icon and no slider. While the
// double score multiplier runs, the display's multiplier label fades through white and greens.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "run/GameStats.h"

class IngameScreen;

#define UI_POWERUP_FADE_TARGET(X) X(white, 0) X(green, 1) X(darkgreen, 2) X(none, 3)
ENGINE_ENUM(FadeTarget, UI_POWERUP_FADE_TARGET)

class UIPowerupHelper : public engine::Component {
public:
    static void Reflect(engine::FieldList<UIPowerupHelper>& f);

    // Shows `powerup` in this slot (icon, fill, blink, the multiplier label's fade).
    void SetPowerupSlot(const ActiveProp& powerup);
    // The double score multiplier left this slot: the label takes its resting colour again.
    void ReturnToNormal();
    void HidePowerupSlot();
    float getSliderHeight() const;
    float getSliderWidth() const;
    float getHalfIconBGWidth() const;
    void setContainerPosition(float x, float y, float z);

    // The fill of a power-up with `timeLeft` of `fullDuration` seconds: 0..1; a power-up of no
    // length shows an empty bar.
    static float Fill(float timeLeft, float fullDuration);
    // The icon's colour at `timeLeft` (white while the timer runs, blinking once below zero).
    static engine::Color IconColor(float timeLeft);

    const ActiveProp& powerup() const { return _powerup; }

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> sliderBG;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconBG;
    engine::Ref<engine::GameObject> container;

    static constexpr std::array<engine::Color32, 3> colorTargets{
        engine::Color32{255, 255, 255, 255}, engine::Color32{149, 192, 34, 255},
        engine::Color32{84, 118, 64, 255}};
    FadeTarget currentFadeTarget = FadeTarget::none;
    FadeTarget oldFadeTarget = FadeTarget::none;
    bool inverse = false;
    float lerpTime = 1;
    float sliderSteps = 0;
    engine::Color storedColor;

private:
    IngameScreen* Screen();
    void FadingToWhiteToGreenToDarkGreen(bool inverseFade);

    engine::Ref<IngameScreen> _ingameScreen;
    ActiveProp _powerup;
    bool slotRead_ = false;     // the icon and length below belong to `_powerup`
    float fullDuration_ = 0;
    bool loggedNoSprite_ = false;
    bool loggedNoLength_ = false;
};

class UIPowerupHandler : public engine::Component {
public:
    void Start() override;
    void Update() override;
    static void Reflect(engine::FieldList<UIPowerupHandler>& f);

    static constexpr int MaxPowerupHelperCount = 4;

    int getNumberOfSpaces(int i) const;
    float getSliderHights(int i, int slotPosition) const;
    const std::vector<engine::Ref<UIPowerupHelper>>& slots() const { return _powerupSlots; }

    engine::TemplateRef PowerupPrefab;
    int _bottomOffset = 5;
    engine::Vector3 _offScreenPosition{0, -1000, 0};
    int _screenOffset = 26;

private:
    UIPowerupHelper* AddSlot();
    void Place(UIPowerupHelper& slot, int k);

    std::vector<engine::Ref<UIPowerupHelper>> _powerupSlots;
    bool created_ = false;
    bool loggedNoTemplate_ = false;
};
