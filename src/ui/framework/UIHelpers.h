// Small components of screen templates: the tablet scale fix, the clip camera's viewport, the
// font replacer, the sound switch, regional images and a raycast placeholder.
#pragma once

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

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
    static void Reflect(engine::FieldList<I2_img>& f);
    std::string CN_img;
    std::string Other_img;
    engine::Ref<engine::Image> curImage;
};

// Disables itself at start; its object keeps only its presence.
class Empty4SaveRaycast : public engine::Component {
public:
    void Start() override { SetEnabled(false); }
};
