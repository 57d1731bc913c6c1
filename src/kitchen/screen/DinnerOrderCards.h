// The kitchen screen's two dinner order cards, opened by the screen's orders button: each the
// ordered dish, what its recipe needs against the stock, its experience and price, and either
// the make button (the stock holds it all), the buy-and-make button (it does not: the dish and
// the missing ingredients as one price) with the shop button beside it, or the wait with its skip button. Every change goes
// through kitchen::DinnerOrders; the cards are redrawn from the stored keys each second.
//
// A card whose order is made (or refreshed) slides out sideways (the left card to the left, the
// right one to the right) over TweenOutTime of real time, shows its next dish and slides back
// in over TweenInTime ("sfx_ui_food" at the start); its buttons do nothing meanwhile. Closed
// mid-slide, the slide starts again from the beginning when the cards open again.
#pragma once

#include <array>
#include <string>

#include "engine/Reflect.h"
#include "kitchen/KitchenOrders.h"

class DinnerOrderCards : public engine::Component {
public:
    void Update() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Redraws both cards (and first gives the slots their dishes).
    void RefreshMissinItemInfo();
    void OnClickMakeFood(int slot);
    void OnClickBuyAndMake(int slot);
    void OnClickGemSkipWaiting(int slot);
    void ShowRefreshTip(int slot);  // another dish for the card
    // A card short of ingredients: the shop opens on its ingredient bags.
    void OnClickGoToShop(int slot);

    static void Reflect(engine::FieldList<DinnerOrderCards>& f);

    static constexpr float TweenOutTime = 0.6f;
    static constexpr float TweenInTime = 1.0f;
    static constexpr float kSlideDistance = 400.0f;  // the cards panel's units
    // The card's slide is running.
    bool InTweenTime(int slot) const { return slides_[slot & 1].running; }
    // How far the card sits from its place, along x (negative: to the left).
    float SlideOffset(int slot) const;
    // The slide's step: a fraction 0..1 of the whole way out (then back) at `elapsed` seconds.
    static float SlideFraction(float elapsed, bool outward);

private:
    struct Slide {
        bool running = false;
        bool outward = true;  // sliding out; then in
        float elapsed = 0;
        bool restPlaced = false;
        float restX = 0, restY = 0;
    };
    void ShowCurMissionItem(int slot);
    void Made(kitchen::OrderResult r, int slot);
    // The card change: slides out, shows the next dish, slides back in.
    void AnimationOutAndIn(int slot);
    void StepSlides(float dt);
    void PlaceCard(int slot);
    engine::Transform* CardTransform(int slot) const;
    float redraw_ = 0;
    std::array<Slide, 2> slides_{};
};
