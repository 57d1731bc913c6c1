/*
 * Shows a timer bar for each active power-up, stacked upwards from the bottom. Every frame
 * UIPowerupHandler::Update reads the active list from GameStats, hands its entries to a pool of
 * slots made from a template, and hides the slots left over. A UIPowerupHelper turns its entry
 * into a slider fill, an icon colour and, for the double multiplier, a fade on the multiplier
 * label. That label belongs to IngameScreen, so a slot that was fading it restores its colour
 * before being hidden. Slots are reused by position, not tied to one power-up.
 */
#include "ui/run/PowerupBars.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "profile/PlayerInfo.h"
#include "ui/run/IngameScreen.h"

namespace {

engine::Color FromBytes(engine::Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Seconds of one step of the multiplier label's fade (white to green, green to dark green).
constexpr float kFadeStepSeconds = 0.5f;

// Bad data is reported once (per slot and kind of fault), not once a frame.
void LogOnce(bool& done, const std::string& message) {
    if (done) return;
    done = true;
    GlobalInit::LogError(message);
}

// Null both for a null argument and for an object whose transform is not a RectTransform; the size
// getters below then answer 0.
engine::RectTransform* RectOf(engine::Component* c) {
    return c != nullptr ? dynamic_cast<engine::RectTransform*>(&c->transform()) : nullptr;
}
engine::RectTransform* RectOf(engine::GameObject* g) {
    return g != nullptr ? dynamic_cast<engine::RectTransform*>(&g->transform()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- one slot

void UIPowerupHelper::Reflect(engine::FieldList<UIPowerupHelper>& f) {
    f("slider", &UIPowerupHelper::slider)("sliderBG", &UIPowerupHelper::sliderBG)(
        "icon", &UIPowerupHelper::icon)("iconBG", &UIPowerupHelper::iconBG)(
        "container", &UIPowerupHelper::container);
}

float UIPowerupHelper::Fill(float timeLeft, float fullDuration) {
    // Written as a negation so that a NaN length is caught along with zero and negative ones,
    // before the division.
    if (!(fullDuration > 0)) return 0;
    const float t = timeLeft / fullDuration;
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

engine::Color UIPowerupHelper::IconColor(float timeLeft) {
    if (timeLeft >= 0) return engine::Color{};
    // Below zero the icon blinks twice a second: at -0.25 the cosine is -1 and the blend 0, which
    // gives grey; at -0.5 the cosine is 1 and the blend 1, which gives the default colour. At 0
    // the blend is also 1, so the blinking starts without a jump.
    const float blend =
        std::cos(timeLeft * std::numbers::pi_v<float> * 4) * 0.5f + 0.5f;
    return engine::Color::Lerp(kGrey, engine::Color{}, blend);
}

IngameScreen* UIPowerupHelper::Screen() {
    // An empty reference is looked up again on the next call, so a slot may exist before the
    // display does.
    if (!_ingameScreen) _ingameScreen = engine::Ref<IngameScreen>(IngameScreen::instance());
    return _ingameScreen.Get();
}

void UIPowerupHelper::SetPowerupSlot(const ActiveProp& powerup) {
    // Called every frame while the slot shows: the icon and the full length are read once per
    // registration of a power-up, not once a frame.
    const bool fresh = powerup.id != _powerup.id || powerup.type != _powerup.type || !slotRead_;
    // Stored every frame because timeLeft runs down. The comparison above has to come first, or no
    // power-up would ever look fresh.
    _powerup = powerup;
    if (fresh) {
        slotRead_ = true;
        if (engine::Image* i = icon.Get()) {
            const GlobalData* data = GlobalData::Instance();
            // Copied into the icon's own name, which keeps its room between power-ups.
            const std::string* sprite = data != nullptr ? &data->GetPropSprite(powerup.type) : nullptr;
            if (sprite != nullptr && !sprite->empty())
                i->sprite = *sprite;
            else
                LogOnce(loggedNoSprite_, "UIPowerupHelper: no icon for power-up '" +
                                            std::string(engine::EnumName(powerup.type)) + "'");
        }
        // The bar keeps this scale until the slot gets another id or type, even if PlayerInfo
        // would answer differently meanwhile.
        fullDuration_ =
            PlayerInfo::Instance().GetPowerupDuration(powerup.type, CharacterType::None, -1);
        if (!(fullDuration_ > 0))
            LogOnce(loggedNoLength_, "UIPowerupHelper: power-up '" +
                                        std::string(engine::EnumName(powerup.type)) +
                                        "' has no length; its bar shows empty");
    }
    const float full = fullDuration_;
    if (engine::Slider* s = slider.Get()) {
        // The first showing keeps the slider where the template has it (full).
        if (sliderSteps == 0)
            sliderSteps = 1;
        else
            s->SetValueWithoutNotify(Fill(powerup.timeLeft, full));
    }
    if (powerup.type == PropType::doubleMultiplier) FadingToWhiteToGreenToDarkGreen(inverse);
    // At exactly 0 the slider still shows; below zero it goes and the icon blinks alone for as
    // long as the entry stays in the list.
    const bool running = powerup.timeLeft >= 0;
    if (engine::Slider* s = slider.Get()) s->gameObject().SetActive(running);
    const engine::Color c = IconColor(powerup.timeLeft);
    if (engine::Image* i = icon.Get()) i->color = c;
    if (engine::Image* b = iconBG.Get()) b->color = c;
}

void UIPowerupHelper::FadingToWhiteToGreenToDarkGreen(bool inverseFade) {
    // The label walks white -> green -> dark green and back again, one step per
    // kFadeStepSeconds; `inverse` is the walk's direction.
    if (currentFadeTarget == FadeTarget::none) {
        oldFadeTarget = FadeTarget::white;
        currentFadeTarget = FadeTarget::green;
        lerpTime = 0;
        inverse = inverseFade;
    }
    // lerpTime is the fraction of one step, not seconds: a frame of 0.25 s adds 0.5, so two such
    // frames finish a step.
    lerpTime += engine::Time::deltaTime() / kFadeStepSeconds;
    if (lerpTime >= 1) {
        // The step restarts from the colour just reached, so the label does not jump; time beyond
        // the end of the step is dropped.
        lerpTime = 0;
        oldFadeTarget = currentFadeTarget;
        int next = static_cast<int>(currentFadeTarget) + (inverse ? -1 : 1);
        // A step past either end flips the direction and is taken again from the same target, so
        // from dark green the walk goes back one colour instead of indexing outside colorTargets.
        if (next > static_cast<int>(FadeTarget::darkgreen) || next < 0) {
            inverse = !inverse;
            next = static_cast<int>(currentFadeTarget) + (inverse ? -1 : 1);
        }
        currentFadeTarget = static_cast<FadeTarget>(next);
    }
    storedColor = engine::Color::Lerp(FromBytes(colorTargets[static_cast<size_t>(oldFadeTarget)]),
                                      FromBytes(colorTargets[static_cast<size_t>(currentFadeTarget)]),
                                      lerpTime);
    if (IngameScreen* s = Screen())
        if (engine::Text* label = s->scoreMultiplierLabel.Get()) label->color = storedColor;
}

void UIPowerupHelper::ReturnToNormal() {
    // The fade state is reset before the label is looked up, so it happens even without a display.
    // With the targets at none, the next fade starts again from white.
    lerpTime = 1;
    inverse = false;
    currentFadeTarget = oldFadeTarget = FadeTarget::none;
    IngameScreen* s = Screen();
    engine::Text* label = s != nullptr ? s->scoreMultiplierLabel.Get() : nullptr;
    if (label == nullptr) return;
    if (GameStats::Instance().scoreBoosterActivated())
        label->color = IngameScreen::SCOREBOOSTER_ACTIVE_COLOR;
    else if (label->color != IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR)
        label->color = IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR;
}

void UIPowerupHelper::HidePowerupSlot() {
    gameObject().SetActive(false);
}

float UIPowerupHelper::getSliderHeight() const {
    // The const_cast only satisfies RectOf's parameter; the size is read and nothing is changed.
    engine::RectTransform* r = RectOf(const_cast<engine::Image*>(sliderBG.Get()));
    return r != nullptr ? r->rect().height : 0;
}

float UIPowerupHelper::getSliderWidth() const {
    engine::RectTransform* r = RectOf(const_cast<engine::Image*>(sliderBG.Get()));
    return r != nullptr ? r->rect().width : 0;
}

float UIPowerupHelper::getHalfIconBGWidth() const {
    engine::RectTransform* r = RectOf(const_cast<engine::Image*>(iconBG.Get()));
    return r != nullptr ? r->rect().width * 0.5f : 0;
}

void UIPowerupHelper::setContainerPosition(float x, float y, float z) {
    engine::GameObject* c = container.Get();
    // Without a container the slot's own object is moved. z counts only for a plain transform, as
    // an anchored position has two coordinates.
    if (c == nullptr) c = &gameObject();
    if (engine::RectTransform* r = RectOf(c))
        r->anchoredPosition = {x, y};
    else
        c->transform().SetLocalPosition({x, y, z});
}

// ---------------------------------------------------------------- the slots

void UIPowerupHandler::Reflect(engine::FieldList<UIPowerupHandler>& f) {
    f("PowerupPrefab", &UIPowerupHandler::PowerupPrefab)("_bottomOffset",
                                                         &UIPowerupHandler::_bottomOffset)(
        "_offScreenPosition", &UIPowerupHandler::_offScreenPosition)(
        "_screenOffset", &UIPowerupHandler::_screenOffset);
}

// Returns null and leaves the pool as it was when the template gives no usable slot. Update tries
// again each frame that needs one, which is why the message is logged once.
UIPowerupHelper* UIPowerupHandler::AddSlot() {
    engine::GameObject* go = PowerupPrefab.empty() ? nullptr : PowerupPrefab.Instantiate(&transform());
    UIPowerupHelper* slot = go != nullptr ? go->GetComponent<UIPowerupHelper>() : nullptr;
    if (slot == nullptr) {
        LogOnce(loggedNoTemplate_, "UIPowerupHandler: the slot template '" + PowerupPrefab.path +
                                      "' has no UIPowerupHelper; no bars are shown");
        if (go != nullptr) engine::World::Current().Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    slot->setContainerPosition(_offScreenPosition.x, _offScreenPosition.y, _offScreenPosition.z);
    _powerupSlots.emplace_back(slot);
    return slot;
}

void UIPowerupHandler::Start() {
    if (created_) return;
    created_ = true;
    // The break is needed: after a failed AddSlot the pool does not grow and the loop would not
    // end. The count is a starting size, not a limit, since Update adds slots for a longer list.
    while (static_cast<int>(_powerupSlots.size()) < MaxPowerupHelperCount)
        if (AddSlot() == nullptr) break;
}

int UIPowerupHandler::getNumberOfSpaces(int i) const {
    return i;  // one gap between each two slots below slot i
}

float UIPowerupHandler::getSliderHights(int i, int slotPosition) const {
    // The height of the slots below slot `slotPosition` when each is `i`'s height.
    if (i < 0 || i >= static_cast<int>(_powerupSlots.size())) return 0;
    const UIPowerupHelper* s = _powerupSlots[static_cast<size_t>(i)].Get();
    return s != nullptr ? s->getSliderHeight() * static_cast<float>(slotPosition) : 0;
}

void UIPowerupHandler::Place(UIPowerupHelper& slot, int k) {
    // Slot k stands above the k slots before it, bottom first.
    float h = 0;
    if (engine::RectTransform* r = RectOf(slot.container ? slot.container.Get() : &slot.gameObject()))
        h = r->sizeDelta.y;
    // With an offset of 20, a height of 50 and a gap of 10, slot 2 stands at 20 + 100 + 20 = 140.
    // The slot's own height stands for those below it, so the stack is even only when all slots
    // are equally high.
    const float y = static_cast<float>(_bottomOffset) +
                    static_cast<float>(k) * h +
                    static_cast<float>(getNumberOfSpaces(k) * _screenOffset);
    slot.setContainerPosition(0, y, 0);
}

void UIPowerupHandler::Update() {
    if (!created_) Start();
    const std::vector<ActiveProp>& active = GameStats::Instance().GetActivePowerups();
    const int n = static_cast<int>(active.size());
    int used = 0;
    for (int k = 0; k < n; ++k) {
        if (k >= static_cast<int>(_powerupSlots.size()) && AddSlot() == nullptr) break;
        UIPowerupHelper* slot = _powerupSlots[static_cast<size_t>(k)].Get();
        // With A, B, C registered in that order, slot 0 shows C, slot 1 B and slot 2 A. A new D
        // moves each of them up one slot, and the slots then read icon and length anew.
        if (slot == nullptr) continue;
        // The most recent registration (the end of the list) takes the first slot.
        slot->SetPowerupSlot(active[static_cast<size_t>(n - 1 - k)]);
        if (!slot->gameObject().activeSelf()) slot->gameObject().SetActive(true);
        Place(*slot, k);
        used = k + 1;
    }
    for (size_t k = static_cast<size_t>(used); k < _powerupSlots.size(); ++k) {
        UIPowerupHelper* slot = _powerupSlots[k].Get();
        if (slot == nullptr || !slot->gameObject().activeSelf()) continue;
        // The slot still holds the entry it showed last, which tells whether it was fading the
        // label. Slots already inactive were skipped above, so the colour is restored once, not
        // every frame.
        if (slot->powerup().type == PropType::doubleMultiplier) slot->ReturnToNormal();
        slot->HidePowerupSlot();
    }
}
