// Small components on template controls: colour states for buttons (ButtonEx) and toggles
// (ToggleEx), the stencil of an image that leaves a hole where a mask is (HoleImage), and the
// carousel's snapping helper (CenterOnChild), which snaps nothing yet.
#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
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
        Color normalColor, btnPressColor;
    };
    struct BtnInteractableTxt {
        Ref<Text> txt;
        Color interactableColor, nonInteractiveColor;
    };
    struct BtnStateImg {
        Ref<Image> img;
        Color normalColor, btnPressColor;
    };
    struct BtnInteractableImg {
        Ref<Image> img;
        Color interactableColor, nonInteractiveColor;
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
    };
    struct ToggleStateTxt {
        Ref<Text> txt;
        Color onColor, offColor;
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

}  // namespace engine
