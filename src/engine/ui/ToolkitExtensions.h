// Small components on template controls: colour states for buttons (ButtonEx) and toggles
// (ToggleEx), the stencil of an image that leaves a hole where a mask is (HoleImage), and the
// carousel's snapping helper (CenterOnChild), which snaps nothing yet.
#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The common base of the colour-state components.
class VelmoEx : public Component {};

class ButtonEx : public VelmoEx, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct BtnStateTxt {
        Ref<Text> txt;
        Color normalColor{1, 1, 1, 1}, btnPressColor{1, 1, 1, 1};
        static void Reflect(FieldList<BtnStateTxt>& f) {
            f("txt", &BtnStateTxt::txt)("normalColor", &BtnStateTxt::normalColor)("btnPressColor", &BtnStateTxt::btnPressColor);
        }
    };
    struct BtnInteractableTxt {
        Ref<Text> txt;
        Color interactableColor{1, 1, 1, 1}, nonInteractiveColor{1, 1, 1, 1};
        static void Reflect(FieldList<BtnInteractableTxt>& f) {
            f("txt", &BtnInteractableTxt::txt)("interactableColor", &BtnInteractableTxt::interactableColor)("nonInteractiveColor", &BtnInteractableTxt::nonInteractiveColor);
        }
    };
    struct BtnStateImg {
        Ref<Image> img;
        Color normalColor{1, 1, 1, 1}, btnPressColor{1, 1, 1, 1};
        static void Reflect(FieldList<BtnStateImg>& f) {
            f("img", &BtnStateImg::img)("normalColor", &BtnStateImg::normalColor)("btnPressColor", &BtnStateImg::btnPressColor);
        }
    };
    struct BtnInteractableImg {
        Ref<Image> img;
        Color interactableColor{1, 1, 1, 1}, nonInteractiveColor{1, 1, 1, 1};
        static void Reflect(FieldList<BtnInteractableImg>& f) {
            f("img", &BtnInteractableImg::img)("interactableColor", &BtnInteractableImg::interactableColor)("nonInteractiveColor", &BtnInteractableImg::nonInteractiveColor);
        }
    };

    static void Reflect(FieldList<ButtonEx>& f);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Recolours the interactable entries after the button's interactable state changed.
    void updateBtnInteractiveState();

    Ref<Button> btn;
    bool useStateTxt = false;  // nothing is recoloured while clear
    std::vector<BtnStateTxt> stateTxts;
    std::vector<BtnInteractableTxt> interactableTxts;
    std::vector<BtnStateImg> stateImgs;
    std::vector<BtnInteractableImg> interactableImgs;

private:
    void Pressed(bool down);
};

class ToggleEx : public VelmoEx {
public:
    struct ToggleStateObj {
        Ref<GameObject> obj;
        static void Reflect(FieldList<ToggleStateObj>& f) { f("obj", &ToggleStateObj::obj); }
    };
    struct ToggleStateTxt {
        Ref<Text> txt;
        Color onColor{1, 1, 1, 1}, offColor{1, 1, 1, 1};
        static void Reflect(FieldList<ToggleStateTxt>& f) {
            f("txt", &ToggleStateTxt::txt)("onColor", &ToggleStateTxt::onColor)(
                "offColor", &ToggleStateTxt::offColor);
        }
    };

    static void Reflect(FieldList<ToggleEx>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Shows the state objects and colours the texts for the toggle's current state.
    void OnValueChanged();

    Ref<Toggle> toggle;
    bool useStateObj = false;
    bool useStateTxt = false;
    std::vector<ToggleStateObj> stateObjs;
    std::vector<ToggleStateTxt> stateTxts;

private:
    Ref<Toggle> subscribed_;
    uint64_t token_ = 0;
};

// How a stencil-tested image is drawn.
struct StencilMaterial {
    int stencilRef = 0;
    int readMask = 0;
    int writeMask = 0;
    bool passWhereNotEqual = true;  // the comparison: pass where the stencil differs from ref
    bool keepStencil = true;
    int colorWriteMask = 15;  // all four channels
};

// Drawn everywhere except over the shape of the mask it sits in: a hole.
class HoleImage : public Image {
public:
    static void Reflect(FieldList<HoleImage>& f);
    // The material inside a mask `stencilDepth` deep; none outside a mask or while a mask on
    // its own object is active (then the image draws as usual).
    static std::optional<StencilMaterial> ModifiedMaterial(int stencilDepth,
                                                           bool maskOnSameObjectActive);
};

// The carousel's snapping helper. It snaps nothing: a click never centres a child.
class CenterOnChild : public Component {
public:
    static void Reflect(FieldList<CenterOnChild>& f);
    bool CenterOnClosestChildAtPosition(Vector2 clickPositionOnScreen);
    void CenterOnTransform(Transform* target, bool instant);
    void CharacterFocusedFromClick() { characterWasClicked = false; }
    void ClearCenterObject() { mSelectedObject = nullptr; }
    void OnDragFinished() {}
    void Recenter() {}
    void OnStringFinished() { mCenteredObject = mSelectedObject; }
    GameObject* centeredObject() const { return mSelectedObject.Get(); }

    bool characterWasClicked = false;
    Ref<GameObject> mCenteredObject;
    Ref<GameObject> mSelectedObject;
};

// Keeps a list's scroll view fitted to its content in older templates: it checks at start that
// its scroll bar, collider, panel and grid are set (logging each one missing) and logs a pending
// rearrangement once per request. Fitting itself is not needed by this UI: the list layouts
// size themselves, so AddColliders and RearrangeWidgets do nothing.
class ScrollViewHeightResizer : public Component {
public:
    static void Reflect(FieldList<ScrollViewHeightResizer>& f);
    void Start() override;
    void Update() override;
    float Height() const { return _staticObjectsHeight; }
    void Height(float value) { _staticObjectsHeight = value; }
    Vector2 clipping() const { return {0, 0}; }
    Vector3 scrollPanelPosition() const;
    // Waits one frame and ends.
    Routine RepositionscrollView(int frames);
    void AddColliders() {}
    void RearrangeWidgets() {}

    Ref<GameObject> _scrollBar;
    Ref<GameObject> _scrollCollider;
    Ref<Transform> _scrollPanel;
    Ref<GameObject> _grid;
    float _staticObjectsHeight = 0;
    float _centerOffset = 0;
    bool _addTopCollider = false;
    bool _addBottomcollider = false;
    float _zDepth = 0;
    bool rearrange = false;
    bool isCalculated = false;
};

}  // namespace engine
