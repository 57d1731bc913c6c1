// Small components of screen templates: the tablet scale fix, the clip camera's viewport, the
// font replacer, the sound switch, regional images, a raycast placeholder, the shadow, tier and
// resizer records other screens read, and two developer components that drive scroll views.
#pragma once

#include <string>
#include <vector>

#include "core/SpirraScrollRect.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "profile/SharedEnums.h"

// On a tablet-class device the object's scale becomes iPadSize (z kept).
class UIScale : public engine::Component {
public:
    void Start() override;
    static void Reflect(engine::FieldList<UIScale>& f);
    engine::Vector2 iPadSize{390, 520};
};

// Narrows its camera's viewport to the screen or popup width of a 480-unit-high layout.
class UICameraScreenClipping : public engine::Component {
public:
    static constexpr int POPUP_WIDTH = 265;
    static constexpr int SCREEN_WIDTH = 300;
    void Start() override;
    void CalculateClipping(bool popupSizedClip);
    // The viewport's x and width for a screen size (exposed for tests).
    static engine::Vector2 ClipFor(int screenWidth, int screenHeight, bool popupSizedClip);
    engine::Ref<engine::Camera> _cam;
};

// On its first frame gives every text below changeFontRoot the new font in the normal style.
class ChangeFont : public engine::Component {
public:
    void Update() override;
    void changeFont();
    static void Reflect(engine::FieldList<ChangeFont>& f);
    engine::Ref<engine::Transform> changeFontRoot;
    std::string newFont;
    int cout = 0;
};

template <class T>
void ReflectColours(engine::FieldList<T>& f) {
    f("frontColor", &T::frontColor)("shadowColor", &T::shadowColor);
}

// Shows `on` while the sound option is on and `off` while it is off.
class SoundButton : public engine::Component {
public:
    void Awake() override;
    void ClickON();
    void ClickOFF();
    void Refresh();
    static void Reflect(engine::FieldList<SoundButton>& f);
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
};

// Shows its Chinese picture whenever enabled; the other region's picture is kept, never shown.
class I2_img : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    static void Reflect(engine::FieldList<I2_img>& f) { ReflectRegional(f); }
    template <class T>
    static void ReflectRegional(engine::FieldList<T>& f) {
        f("CN_img", static_cast<std::string T::*>(&T::CN_img))(
            "Other_img", static_cast<std::string T::*>(&T::Other_img));
    }
    std::string CN_img;
    std::string Other_img;
    engine::Ref<engine::Image> curImage;
};

// The same for a picture drawn from a texture: the texture's name stands in the image's sprite.
class I2_rawImage : public I2_img {
public:
    static void Reflect(engine::FieldList<I2_rawImage>& f) { ReflectRegional(f); }
};
class I2_Rawimg : public I2_img {
public:
    static void Reflect(engine::FieldList<I2_Rawimg>& f) { ReflectRegional(f); }
};

// Colours of a sprite's or a text's front and its shadow; read by the screens that draw them.
class UISpriteShadowHelper : public engine::Component {
public:
    static void Reflect(engine::FieldList<UISpriteShadowHelper>& f) { ReflectColours(f); }
    engine::Color frontColor{1, 1, 1, 1};
    engine::Color shadowColor{1, 0, 1, 1};
};
class UITextShadowHelper : public engine::Component {
public:
    static void Reflect(engine::FieldList<UITextShadowHelper>& f) { ReflectColours(f); }
    engine::Color frontColor{1, 1, 1, 1};
    engine::Color shadowColor{1, 0, 1, 1};
};

// A front element and its shadow copy, offset by shadowOffset; holds its fields only.
template <class TFront>
class UIShadowHelper : public engine::Component {
public:
    engine::Ref<TFront> shadow;
    bool updateDynamically = false;
    engine::Vector3 shadowOffset;
    engine::Ref<TFront> _front;
    engine::Ref<engine::Transform> _frontTransform;
    engine::Ref<engine::Transform> _shadowTransform;
    static void Reflect(engine::FieldList<UIShadowHelper>& f) {
        f("shadow", &UIShadowHelper::shadow)("updateDynamically",
                                              &UIShadowHelper::updateDynamically)(
            "shadowOffset", &UIShadowHelper::shadowOffset);
    }
};

// Which kind of goods an icon shows, and the object that holds the icon atlas.
class UITierHelper : public engine::Component {
public:
    static void Reflect(engine::FieldList<UITierHelper>& f);
    PropType _type = PropType::none;
    engine::Ref<engine::GameObject> usedAtlas;
};

// The background a widget is sized against, and the margin it may reach past it.
class UIWidgetResizer : public engine::Component {
public:
    static constexpr int _pixelsOutsideTheBackground = 84;
    static void Reflect(engine::FieldList<UIWidgetResizer>& f);
    engine::Ref<engine::Image> _anchorBackground;
};

// The slide clips of one bottom-tab button (clip names).
struct BtnClips {
    std::string btn_leftIn, btn_leftIn_2, btn_RightIn, btn_RightIn_2, btn_leftOut, btn_RightOut;
};

// The runner effect's record (`CharEffect`: a particle system and its offset from the runner)
// is declared with its one user, ui/widgets/UIEffectsManage.h.

// Developer aid: scrolls its scroll view sideways, 0.3 of the width per second, wrapping to 0.
class TestScroll : public engine::Component {
public:
    void Start() override { rect = GetComponent<engine::ScrollRect>(); }
    void Update() override;
    engine::Ref<engine::ScrollRect> rect;
};

// Developer aid: whenever enabled, feeds `delta` to the recycling list's wheel handler ten times.
class testScrollmove : public engine::Component {
public:
    void OnEnable() override;
    static void Reflect(engine::FieldList<testScrollmove>& f);
    engine::Ref<SpirraVerticalScrollRect> loop;
    engine::Vector2 delta;
};

// Developer aid: five debug-overlay buttons that drive its object's clips: "1" cross-fades the
// first clip in after the current one, "2" stops, "3" enables the state "run2", "4" logs every
// state (clip, state name, blend), "5" plays the first clip back and forth.
class TestAnimation : public engine::GuiBehaviour {
public:
    void Start() override { _Animation = GetComponent<engine::Animation>(); }
    void OnGUI() override;
    static void Reflect(engine::FieldList<TestAnimation>& f);
    std::vector<std::string> Animations;
    engine::Ref<engine::Animation> _Animation;
};

// Disables itself at start; its object keeps only its presence.
class Empty4SaveRaycast : public engine::Component {
public:
    void Start() override { SetEnabled(false); }
};
