/*
 * Drives the carousel from one moving number, horizontalValue: Init gives each item a fixed offset
 * to it, and PlaceItems turns the sum into position and size through the curves. A click on an
 * item or a left or right button ends in SetHorizontalTargetItemIndex, which sets a new target and
 * locks further choices. Update then moves the number there, recolours the old and the new centre
 * at the end and lifts the lock. CenterInstantly reaches the same resting state without a move.
 * Init must run before any of this, and again when the item list changes, since indexes, offsets
 * and images are taken there.
 */
#include "ui/widgets/EnhancelScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalInit.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"

namespace {

constexpr engine::Color kCentreColor{1, 1, 1, 1};
constexpr engine::Color kSideColor{0.5f, 0.5f, 0.5f, 1};

float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void EnhancelScrollView::Reflect(engine::FieldList<EnhancelScrollView>& f) {
    f("scaleCurve", &EnhancelScrollView::scaleCurve)("positionCurve",
                                                     &EnhancelScrollView::positionCurve)(
        "posCurveFactor", &EnhancelScrollView::posCurveFactor)("yPositionValue",
                                                               &EnhancelScrollView::yPositionValue)(
        "loopCurves", &EnhancelScrollView::loopCurves)("scrollViewItems",
                                                       &EnhancelScrollView::scrollViewItems)(
        "dFactor", &EnhancelScrollView::dFactor)("horizontalValue",
                                                 &EnhancelScrollView::horizontalValue)(
        "horizontalTargetValue", &EnhancelScrollView::horizontalTargetValue)(
        "originHorizontalValue", &EnhancelScrollView::originHorizontalValue)(
        "duration", &EnhancelScrollView::duration);
}

void EnhancelScrollView::Awake() {
    instance = this;
}

void EnhancelScrollView::OnDestroy() {
    // A newer carousel may have taken the place, and an older one must not clear it.
    if (instance == this) instance = nullptr;
}

float EnhancelScrollView::PositionAt(float value) const {
    // Looping keeps the fraction: 1.3 is read at 0.3 and -0.2 at 0.8, as floor rounds down.
    return positionCurve.Evaluate(loopCurves ? value - std::floor(value) : value);
}

float EnhancelScrollView::ScaleAt(float value) const {
    return scaleCurve.Evaluate(loopCurves ? value - std::floor(value) : value);
}

void EnhancelScrollView::Init() {
    const int count = static_cast<int>(scrollViewItems.size());
    // A carousel with ends needs an odd count to have as many items on each side; one whose
    // curves loop goes round, so any count has an item in the middle.
    if (count % 2 == 0 && !loopCurves)
        GlobalInit::LogError("item count is invaild,please set odd count! just support odd count.");
    const int n = count / 2;
    moveHorizontalValues.assign(count, 0);
    dHorizontalValues.assign(count, 0);
    imageTargets.clear();
    for (int i = 0; i < count; ++i) {
        EnhanceItem* item = scrollViewItems[i].Get();
        // Five items at dFactor 0.2 get 0.4, 0.2, 0, -0.2 and -0.4. An item is in the middle when
        // horizontalValue plus its offset is 0.5, so item 0 is there at 0.1.
        dHorizontalValues[i] = dFactor * static_cast<float>(n - i);
        moveHorizontalValues[i] = 0.5f - dHorizontalValues[i];
        if (item == nullptr) continue;
        item->scrollViewItemIndex = i;
        if (engine::Image* img = item->image()) imageTargets.push_back(img);
        item->SetSelectColor(false);
    }
    canChangeItem = true;
    isInit = true;
}

void EnhancelScrollView::Update() {
    if (!isInit) return;
    currentDuration += engine::Time::unscaledDeltaTime();
    SortDepth();
    // At rest this block runs every frame: the clock is held at duration, so the interpolation
    // stays at its end.
    if (currentDuration > duration) {
        currentDuration = duration;
        // With no item chosen yet, the last child is taken as the centre, since SortDepth has just
        // put the largest image last.
        if (centerItem == nullptr && !transform().children().empty())
            centerItem = transform().children().back()->gameObject().GetComponent<EnhanceItem>();
        if (centerItem) centerItem->SetSelectColor(true);
        if (preCenterItem) preCenterItem->SetSelectColor(false);
        canChangeItem = true;
    }
    // A duration of 0 or less skips the division and jumps straight to the target.
    horizontalValue = duration > 0 ? Lerp01(originHorizontalValue, horizontalTargetValue,
                                            currentDuration / duration)
                                   : horizontalTargetValue;
    PlaceItems();
}

void EnhancelScrollView::PlaceItems() {
    // Items added since Init have no offset yet and are left where they are.
    for (size_t i = 0; i < scrollViewItems.size() && i < dHorizontalValues.size(); ++i) {
        EnhanceItem* item = scrollViewItems[i].Get();
        if (item == nullptr) continue;
        const float v = horizontalValue + dHorizontalValues[i];
        item->UpdateScrollViewItems(PositionAt(v) * posCurveFactor, yPositionValue, ScaleAt(v));
    }
}

void EnhancelScrollView::SortDepth() {
    // A copy is sorted, so imageTargets keeps Init's order and equal sizes are settled the same
    // way each time.
    std::vector<engine::Image*> order = imageTargets;
    std::stable_sort(order.begin(), order.end(), [](engine::Image* a, engine::Image* b) {
        return a->transform().localScale().x < b->transform().localScale().x;
    });
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->transform().SetSiblingIndex(i);
}

int EnhancelScrollView::StepCount(float x) const {
    const int count = static_cast<int>(scrollViewItems.size());
    const int n = count / 2;
    for (int k = 0; k < count; ++k) {
        const int m = n - k;
        // The slots are the resting places at 0.5 - m * dFactor; with five items m runs from 2 to
        // -2. An x within 0.01 of a slot counts as being on it.
        const float at = PositionAt(0.5f - static_cast<float>(m) * dFactor) * posCurveFactor;
        if (std::fabs(x - at) < 0.01f) return std::abs(m);
    }
    return -1;
}

void EnhancelScrollView::SetHorizontalTargetItemIndex(int itemIndex) {
    if (!canChangeItem || itemIndex < 0 || itemIndex >= static_cast<int>(scrollViewItems.size()))
        return;
    EnhanceItem* item = scrollViewItems[itemIndex].Get();
    // Leaving on the current centre also keeps centerItem and preCenterItem different; otherwise
    // Update would whiten an item and grey it again at once.
    if (item == nullptr || item == centerItem) return;
    canChangeItem = false;
    preCenterItem = centerItem;
    centerItem = item;
    const float centerX = PositionAt(0.5f) * posCurveFactor;
    const float x = item->transform().localPosition().x;
    // Steps come from where the item stands, not from its index, so a looping carousel takes the
    // short way. With five items, a rising position curve and item 4 in the middle (0.9), item 0
    // is at 1.3, read as 0.3, one step off: the target becomes 1.1 instead of going back to 0.1.
    int k = StepCount(x);
    if (k < 0) k = 1;
    const float change = dFactor * static_cast<float>(k);
    // Relies on a position curve that rises: an item left of the middle needs a larger value to
    // reach it.
    horizontalTargetValue += x < centerX ? change : x > centerX ? -change : 0;
    currentDuration = 0;
    originHorizontalValue = horizontalValue;
}

void EnhancelScrollView::CenterInstantly(int itemIndex) {
    if (!isInit || itemIndex < 0 || itemIndex >= static_cast<int>(dHorizontalValues.size())) return;
    EnhanceItem* item = scrollViewItems[itemIndex].Get();
    if (item == nullptr) return;
    horizontalValue = horizontalTargetValue = originHorizontalValue =
        0.5f - dHorizontalValues[itemIndex];
    currentDuration = duration;
    if (centerItem && centerItem != item) centerItem->SetSelectColor(false);
    // Update greys preCenterItem every frame at rest, so a leftover one could grey the item just
    // centred.
    preCenterItem = nullptr;
    centerItem = item;
    item->SetSelectColor(true);
    canChangeItem = true;
    // Placing comes first, because the sort reads the new sizes.
    PlaceItems();
    SortDepth();
}

void EnhancelScrollView::OnBtnRightClick() {
    if (!canChangeItem || centerItem == nullptr) return;
    int target = centerItem->scrollViewItemIndex + 1;
    // Past the last item the choice wraps to the first, whether or not the curves loop.
    if (target >= static_cast<int>(scrollViewItems.size())) target = 0;
    SetHorizontalTargetItemIndex(target);
}

void EnhancelScrollView::OnBtnLeftClick() {
    if (!canChangeItem || centerItem == nullptr) return;
    int target = centerItem->scrollViewItemIndex - 1;
    if (target < 0) target = static_cast<int>(scrollViewItems.size()) - 1;
    SetHorizontalTargetItemIndex(target);
}

void EnhanceItem::Reflect(engine::FieldList<EnhanceItem>& f) {
    f("scrollViewItemIndex", &EnhanceItem::scrollViewItemIndex)("index", &EnhanceItem::index);
}

void EnhanceItem::Awake() {
    mTrs = &transform();
    mImage = gameObject().GetComponent<engine::Image>();
    button_ = gameObject().GetComponent<engine::Button>();
    if (button_) clickToken_ = button_->onClick.AddListener([this] { OnClickScrollViewItem(); });
}

void EnhanceItem::OnDestroy() {
    if (button_ && clickToken_ != 0) button_->onClick.RemoveListener(clickToken_);
    button_ = nullptr;
}

engine::Image* EnhanceItem::image() {
    // Looked up on demand, so an item can be coloured before its own Awake has run.
    if (mImage == nullptr) mImage = gameObject().GetComponent<engine::Image>();
    return mImage;
}

void EnhanceItem::Init(int cardIndex) {
    index = cardIndex;
    // Adding 6 keeps negative indexes in range: -1 gives picture 6, and 6 gives picture 1 again.
    const int picture = ((cardIndex % 6) + 6) % 6 + 1;
    if (engine::Image* img = image())
        img->sprite = "Texture/card_bg_big_" + std::to_string(picture);
}

void EnhanceItem::OnClickScrollViewItem() {
    GlobalInit::Log("carousel item clicked: " + std::to_string(index));
    // The index field picks the picture; the carousel needs the item's place in its list.
    if (EnhancelScrollView* view = EnhancelScrollView::GetInstance())
        view->SetHorizontalTargetItemIndex(scrollViewItemIndex);
}

void EnhanceItem::UpdateScrollViewItems(float xValue, float yValue, float scaleValue) {
    targetPos = {xValue, yValue, 1};
    targetScale = {scaleValue, scaleValue, 1};
    transform().SetLocalPosition(targetPos);
    transform().SetLocalScale(targetScale);
}

void EnhanceItem::SetSelectColor(bool isCenter) {
    if (engine::Image* img = image()) img->color = isCenter ? kCentreColor : kSideColor;
}
