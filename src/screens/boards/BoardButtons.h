// The menu widgets around the protective board: the button that buys a number of boards for
// coins (BuyHelmetButton), the owned-boards counter that counts up with a flash and a rising
// "+1" (UIHelmetUpdateLabel), and the board popup that shows the player's coins and gems
// (HelmetPopup).
#pragma once

#include <string>

#include "definitions/PurchaseHandler.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UIButtons.h"

// On an engine button. Children: "Amount" (owned boards) and "Price" (what one tap costs).
class BuyHelmetButton : public UIBasicButton {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;
    static void Reflect(engine::FieldList<BuyHelmetButton>& f);

    void PurchaseSuccessful();
    void PurchaseFailure();
    void UpdateLabels();
    // What one tap charges in coins: the first step of the board's price ladder times `number`
    // (0 when the board has no price).
    int Price() const;
    bool purchaseInProgress() const { return _purchaseInProgress; }

    int number = 1;  // boards per purchase

private:
    engine::Text* Label(const char* child) const;
    bool _purchaseInProgress = false;
};

// Owned boards. Children: "Amount" (the count), "Blink" (an image flashed per step). A step's
// rising "+1" is a copy of the template `scrollingLabelPrefab` under the counter.
class UIHelmetUpdateLabel : public engine::Component {
public:
    static constexpr engine::Vector3 SCROLL_TEXT_ENDOFFSET{0, 20, 0};
    static constexpr engine::Vector3 SCROLL_TEXT_STARTOFFSET{0, -20, 0};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(engine::FieldList<UIHelmetUpdateLabel>& f);

    void UpdateLabels();
    int shown() const { return _lastAmountSet; }
    bool countUpRunning() const { return _countUpRunning; }

    std::string scrollingLabelPrefab = "UIPrefab/Widgets/BoardPlusOne";

private:
    enum class Phase { Idle, Flash, Wait };
    void Write(int amount);
    void NextStep();
    engine::Image* Blink() const;

    bool _countUpRunning = false;
    int _lastAmountSet = -1;
    Phase phase_ = Phase::Idle;
    float f_ = 0, wait_ = 0;
};

// The board popup: the quick coin box in "Window/Funds" shows the coins and gems.
class HelmetPopup : public UIBaseScreen {
public:
    void Awake() override;  // binds "Window/KindsBtn": the board-kind screen
    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override {}
    void LooseFocus() override {}
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::FieldList<HelmetPopup>& f) { ReflectBaseScreen(f); }

private:
    void WriteCoins();
    void WriteGems();
    bool bound_ = false;
};
