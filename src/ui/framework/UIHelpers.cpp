/*
 * Implements small template components that act on their own object or on the references they
 * hold. Several find the component they work on in Awake or Start and skip their work when it is
 * absent. The clip camera's viewport is computed in ClipFor from the screen size and the chosen
 * width, and the sound switch takes its state from the shared Settings option rather than keeping
 * a copy.
 */
#include "ui/framework/UIHelpers.h"

#include <functional>

#include "core/DeviceInfo.h"
#include "core/GlobalInit.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "profile/Settings.h"
#include "ui/framework/UIScreenController.h"

void UIScale::Start() {
    if (DeviceInfo::Instance().formFactor != DeviceInfo::FormFactor::iPad) return;
    // iPadSize has no z, so the current one is read first: a scale of (1, 1, 1) becomes (390, 520,
    // 1) with the default size.
    engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({iPadSize.x, iPadSize.y, s.z});
}

void UIScale::Reflect(engine::FieldList<UIScale>& f) {
    f("iPadSize", &UIScale::iPadSize);
}

void UICameraScreenClipping::Start() {
    _cam = GetComponent<engine::Camera>();
    if (!_cam) {
        GlobalInit::LogError("The UICameraScreenClipping script is not attached to a Camera");
        return;
    }
    CalculateClipping(false);
}

engine::Vector2 UICameraScreenClipping::ClipFor(int screenWidth, int screenHeight,
                                                bool popupSizedClip) {
    // The layout is 480 units high: its width in units is the integer quotient below.
    int units = screenHeight > 0 ? (screenWidth * 480) / screenHeight : 0;
    // A 320x480 screen is 320 units wide, so the screen clip is 300/320 = 0.9375 at x 0.03125 and
    // the popup clip 265/320 = 0.828125 at x 0.0859375. A height of 0 gives 0 units and the full
    // width, 1 at x 0, instead of a division by zero.
    float width = units > 0 ? static_cast<float>(popupSizedClip ? POPUP_WIDTH : SCREEN_WIDTH) /
                                  static_cast<float>(units)
                            : 1.0f;
    return {0.5f - width / 2, width};
}

void UICameraScreenClipping::CalculateClipping(bool popupSizedClip) {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr || !c->root) GlobalInit::LogError("UIRoot not set in UIScreenController");
    // Fetched here too, so a call made before Start can still find the camera.
    if (!_cam) _cam = GetComponent<engine::Camera>();
    engine::Camera* cam = _cam.Get();
    if (cam == nullptr) return;
    engine::Vector2 clip =
        ClipFor(engine::Screen::width(), engine::Screen::height(), popupSizedClip);
    // ClipFor packs x and width into the vector's x and y; the viewport's own y and height stay as
    // they are.
    cam->rect.x = clip.x;
    cam->rect.width = clip.y;
}

void ChangeFont::Update() {
    // Disabled before the work so that it runs for one frame; enabling the component again runs
    // another pass.
    SetEnabled(false);
    changeFont();
}

void ChangeFont::changeFont() {
    engine::Transform* rootT = changeFontRoot.Get();
    if (rootT == nullptr || newFont.empty()) return;
    // A named std::function lets the lambda call itself. It visits the root first, then each
    // child's subtree, and cout keeps counting across passes.
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        if (auto* text = t.gameObject().GetComponent<engine::Text>()) {
            text->font = newFont;
            text->fontStyle = engine::FontStyle::Normal;
            ++cout;
            GlobalInit::LogError(std::to_string(cout));
        }
        for (engine::Transform* child : t.children())
            walk(*child);
    };
    walk(*rootT);
}

void ChangeFont::Reflect(engine::FieldList<ChangeFont>& f) {
    f("changeFontRoot", &ChangeFont::changeFontRoot)("newFont", &ChangeFont::newFont);
}

void SoundButton::Awake() {
    Refresh();
}

void SoundButton::Refresh() {
    bool soundOn = Settings::optionSound();
    if (engine::GameObject* o = on.Get()) o->SetActive(soundOn);
    if (engine::GameObject* o = off.Get()) o->SetActive(!soundOn);
}

void SoundButton::ClickON() {
    // The option is written on a real change alone, but Refresh runs either way, so a switch
    // showing an outdated state corrects itself.
    if (!Settings::optionSound()) Settings::SetOptionSound(true);
    Refresh();
}

void SoundButton::ClickOFF() {
    if (Settings::optionSound()) Settings::SetOptionSound(false);
    Refresh();
}

void SoundButton::Reflect(engine::FieldList<SoundButton>& f) {
    f("on", &SoundButton::on)("off", &SoundButton::off);
}

void I2_img::Awake() {
    curImage = GetComponent<engine::Image>();
}

void I2_img::OnEnable() {
    if (engine::Image* i = curImage.Get()) i->sprite = CN_img;
}

void UITierHelper::Reflect(engine::FieldList<UITierHelper>& f) {
    f("_type", &UITierHelper::_type)("usedAtlas", &UITierHelper::usedAtlas);
}

void UIWidgetResizer::Reflect(engine::FieldList<UIWidgetResizer>& f) {
    f("_anchorBackground", &UIWidgetResizer::_anchorBackground);
}

void TestScroll::Update() {
    engine::ScrollRect* r = rect.Get();
    if (r == nullptr) return;
    float x = r->horizontalNormalizedPosition() + 0.3f * engine::Time::deltaTime();
    // At 0.02 s a frame the step is 0.006: 0.998 becomes 1.004 and wraps to 0, dropping the
    // excess, while exactly 1 is kept.
    r->SetHorizontalNormalizedPosition(x > 1 ? 0 : x);
}

void testScrollmove::OnEnable() {
    SpirraVerticalScrollRect* list = loop.Get();
    if (list == nullptr) return;
    for (int i = 0; i < 10; ++i)
        list->OnScroll(delta);
}

void testScrollmove::Reflect(engine::FieldList<testScrollmove>& f) {
    f("loop", &testScrollmove::loop)("delta", &testScrollmove::delta);
}

void TestAnimation::Reflect(engine::FieldList<TestAnimation>& f) {
    f("Animations", &TestAnimation::Animations);
}

void TestAnimation::OnGUI() {
    engine::Animation* anim = _Animation.Get();
    const std::string first = Animations.empty() ? std::string() : Animations.front();
    // A column of small buttons in the right margin, beside the sample screen's big buttons.
    const float x = static_cast<float>(engine::Screen::width()) - 70;
    // Rows are 58 apart and 50 high, which leaves gaps of 8; the fifth starts at 300 + 58 * 4 =
    // 532.
    auto at = [x](int i) { return engine::Rect{x, 300 + 58 * static_cast<float>(i), 64, 50}; };
    // Button comes first in each condition, so all five are drawn even without an animation or a
    // clip name.
    if (engine::Gui::Button(at(0), "1") && anim != nullptr && !first.empty())
        anim->CrossFadeQueued(first);
    if (engine::Gui::Button(at(1), "2") && anim != nullptr) anim->Stop();
    if (engine::Gui::Button(at(2), "3") && anim != nullptr)
        if (engine::AnimationState* s = anim->GetState("run2")) s->enabled = true;
    if (engine::Gui::Button(at(3), "4") && anim != nullptr)
        for (const engine::ClipDefinition& def : anim->clips)
            if (engine::AnimationState* s = anim->GetState(def.name))
                GlobalInit::Log(s->clip().name() + " " + s->name() + " Blend");
    if (engine::Gui::Button(at(4), "5") && anim != nullptr && !first.empty())
        if (engine::AnimationState* s = anim->GetState(first)) {
            s->wrapMode = engine::WrapMode::PingPong;
            anim->Play(first);
        }
}
