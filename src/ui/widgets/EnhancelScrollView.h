// A carousel that places its items along curves: each item sits at a value h + offset, where h
// moves towards a target when an item is chosen and the offsets step by dFactor from item to
// item. The item's x comes from positionCurve, its size from scaleCurve; the item nearest the
// middle (value 0.5) is the centre, drawn white and on top, the others grey and behind it.
// One carousel at a time is reachable through GetInstance (the one created last).
#pragma once

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class EnhanceItem;

class EnhancelScrollView : public engine::Component {
public:
    static void Reflect(engine::FieldList<EnhancelScrollView>& f);
    static EnhancelScrollView* GetInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Gives every item its index and offset and greys it; the carousel moves only from now on.
    // An even item count is logged (one side has an item more) and still set up; with looping
    // curves the items go round and any count is fine.
    void Init();
    // Moves the carousel so that item `itemIndex` comes to the middle over `duration` seconds;
    // ignored while a move runs or when the item already is the centre.
    void SetHorizontalTargetItemIndex(int itemIndex);
    void OnBtnRightClick();
    void OnBtnLeftClick();
    // Puts item `itemIndex` in the middle at once (a screen opening on a given item), with no
    // move to wait for; out of range does nothing.
    void CenterInstantly(int itemIndex);

    // The curves read at `value`; with loopCurves the value's fractional part is read, so the
    // items go round (a curve over 0..1 that repeats).
    float PositionAt(float value) const;
    float ScaleAt(float value) const;
    // How many dFactor steps an item at local x lies from the middle; -1 when it lies on none.
    int StepCount(float x) const;

    engine::AnimationCurve scaleCurve, positionCurve;
    float posCurveFactor = 500;
    float yPositionValue = 46;
    bool loopCurves = false;
    std::vector<engine::Ref<EnhanceItem>> scrollViewItems;  // an odd count is expected
    std::vector<engine::Image*> imageTargets;
    EnhanceItem* centerItem = nullptr;
    EnhanceItem* preCenterItem = nullptr;
    bool canChangeItem = true;
    bool isInit = false;
    float dFactor = 0.2f;
    std::vector<float> moveHorizontalValues, dHorizontalValues;
    float horizontalValue = 0;
    float horizontalTargetValue = 0.1f;
    float originHorizontalValue = 0.1f;
    float duration = 0.2f;
    float currentDuration = 0;

private:
    // Places every item at the current horizontal value.
    void PlaceItems();
    // Draws the smaller items first, so the larger ones lie on top.
    void SortDepth();

    static inline EnhancelScrollView* instance = nullptr;
};

class EnhanceItem : public engine::Component {
public:
    static void Reflect(engine::FieldList<EnhanceItem>& f);
    void Awake() override;
    void OnDestroy() override;

    // Shows card picture `cardIndex` (one of six, "Texture/card_bg_big_1" .. "_6").
    void Init(int cardIndex);
    // A click on the item: the carousel brings it to the middle.
    void OnClickScrollViewItem();
    void UpdateScrollViewItems(float xValue, float yValue, float scaleValue);
    // White in the middle, grey elsewhere.
    void SetSelectColor(bool isCenter);
    engine::Image* image();

    int scrollViewItemIndex = 0;
    bool inRightArea = false;
    engine::Vector3 targetPos;
    engine::Vector3 targetScale{1, 1, 1};
    engine::Transform* mTrs = nullptr;
    engine::Image* mImage = nullptr;
    int index = 1;

private:
    engine::Button* button_ = nullptr;
    uint64_t clickToken_ = 0;
};
