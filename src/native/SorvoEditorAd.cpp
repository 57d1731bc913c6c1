/*
 * Builds three hidden panels under one object that outlives scene loads, then only switches them
 * on and off, so showing an ad creates no new panel. Instance() finds or makes that object, Awake
 * claims the shared instance_ reference and calls Build, and the Show and Close methods work
 * through the stored references, skipping a panel whose reference is empty. Opening and closing
 * the interstitial posts messages to the SDK listener, while a toast ends by itself when Update
 * has counted its time down.
 */
#include "native/SorvoEditorAd.h"

#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "native/NativeMessages.h"

engine::Ref<SorvoEditorAd> SorvoEditorAd::instance_;

namespace {

constexpr std::string_view kListener = "SorvoSdkListener";

// Anchors are fractions of the parent's box, and size is added to the area they span: anchors {0,
// 0} to {1, 1} with size {0, 0} fill the parent, while two equal anchors give a box of exactly
// that size.
engine::GameObject* Child(engine::Transform& parent, std::string_view name, engine::Vector2 min,
                          engine::Vector2 max, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::World::Current().CreateObject(name, &parent, false, true);
    auto* rt = dynamic_cast<engine::RectTransform*>(&go->transform());
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

engine::Text* Label(engine::Transform& parent, std::string text, int size, engine::Color color) {
    engine::GameObject* go = Child(parent, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = go->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // The label takes no touches, so on the Close box they are left to the button beneath it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

SorvoEditorAd* SorvoEditorAd::Instance() {
    // The world and the setting are looked at only when no placeholder exists yet.
    if (SorvoEditorAd* existing = instance_.Get()) return existing;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr || !engine::Settings::GetBool("desktopPlaceholderAds", true))
        return nullptr;
    engine::GameObject* go = world->CreateObject(kObjectName, nullptr, false, true);
    world->DontDestroyOnLoad(go);
    return go->AddComponent<SorvoEditorAd>();
}

void SorvoEditorAd::Awake() {
    // A second copy removes only itself and builds nothing; OnDestroy then finds instance_
    // pointing at the other one and leaves it set.
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        engine::World::Current().Destroy(this);
        return;
    }
    instance_ = this;
    Build();
}

void SorvoEditorAd::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void SorvoEditorAd::Build() {
    engine::GameObject& root = gameObject();
    if (root.GetComponent<engine::Canvas>() == nullptr) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->sortingOrder = 32000;  // above every canvas of the game
        root.AddComponent<engine::CanvasScaler>();
    }
    engine::Transform& t = root.transform();

    engine::GameObject* banner = Child(t, "Banner", {0.5f, 1}, {0.5f, 1}, {0, -50}, {640, 100});
    banner->AddComponent<engine::Image>()->color = {0.93f, 0.93f, 0.9f, 0.95f};
    Label(banner->transform(), "AD  banner placeholder", 30, {0.15f, 0.15f, 0.15f, 1});
    banner->SetActive(false);
    banner_ = banner;

    engine::GameObject* full = Child(t, "Interstitial", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    full->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 0.92f};
    Label(full->transform(), "AD  interstitial placeholder", 40, {1, 1, 1, 1});
    engine::GameObject* close =
        Child(full->transform(), "Close", {0.5f, 0}, {0.5f, 0}, {0, 160}, {280, 90});
    close->AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.85f, 1};
    auto* button = close->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { CloseInterstitial(); });
    Label(close->transform(), "Close", 36, {0.1f, 0.1f, 0.1f, 1});
    full->SetActive(false);
    interstitial_ = full;

    engine::GameObject* toast = Child(t, "Toast", {0.5f, 0.18f}, {0.5f, 0.18f}, {0, 0}, {620, 80});
    auto* box = toast->AddComponent<engine::Image>();
    box->color = {0, 0, 0, 0.75f};
    box->raycastTarget = false;  // a notice, not in the way of touches
    toastText_ = Label(toast->transform(), "", 30, {1, 1, 1, 1});
    toast->SetActive(false);
    toast_ = toast;
}

void SorvoEditorAd::Update() {
    // Zero or less means that no toast is running. With frames of half a second, 2 counts down to
    // 1.5, 1, 0.5 and 0, and the fourth frame hides the box.
    if (toastLeft_ <= 0) return;
    toastLeft_ -= engine::Time::unscaledDeltaTime();
    if (toastLeft_ <= 0)
        if (engine::GameObject* t = toast_.Get()) t->SetActive(false);
}

void SorvoEditorAd::ShowBanner(int pos) {
    engine::GameObject* b = banner_.Get();
    if (b == nullptr) return;
    if (pos < 1 || pos > 9) pos = 3;
    // Column and row of each position: left, middle, right; top, middle, bottom.
    static constexpr float kX[10] = {0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 0, 1};
    // Position 7 gives {1, 0}, the right bottom corner. Index 0 is never read, because an
    // out-of-range pos has become 3 by now, {0.5, 1}, the middle top.
    static constexpr float kY[10] = {1, 1, 0, 1, 0, 0.5f, 1, 0, 0.5f, 0.5f};
    auto* rt = dynamic_cast<engine::RectTransform*>(&b->transform());
    // One point serves as anchor and pivot, so with a zero offset the bar lies flush against its
    // edge or corner, inside the screen.
    rt->anchorMin = rt->anchorMax = rt->pivot = {kX[pos], kY[pos]};
    rt->anchoredPosition = {0, 0};
    bannerPos_ = pos;
    b->SetActive(true);
}

void SorvoEditorAd::CloseBanner() {
    if (engine::GameObject* b = banner_.Get()) b->SetActive(false);
    bannerPos_ = 0;
}

void SorvoEditorAd::ShowInterstitial(std::string tag) {
    engine::GameObject* full = interstitial_.Get();
    // A request while one is open is dropped and the first tag kept, so the later closing message
    // still matches the opening one.
    if (full == nullptr || full->activeSelf()) return;
    interstitialTag_ = tag.empty() ? "Default" : std::move(tag);
    full->SetActive(true);
    // An empty tag posts "1|Default" here and plain "Default" on closing.
    native::NativeMessages::Post(std::string(kListener), "onAdShow", "1|" + interstitialTag_);
}

void SorvoEditorAd::CloseInterstitial() {
    engine::GameObject* full = interstitial_.Get();
    // Closing twice posts a single onFullAdClosed.
    if (full == nullptr || !full->activeSelf()) return;
    full->SetActive(false);
    native::NativeMessages::Post(std::string(kListener), "onFullAdClosed", interstitialTag_);
}

void SorvoEditorAd::ShowToast(std::string message) {
    engine::GameObject* t = toast_.Get();
    if (t == nullptr) return;
    if (engine::Text* text = toastText_.Get()) text->text = std::move(message);
    // A new toast replaces the text of a running one and gets the full time again.
    toastLeft_ = kToastSeconds;
    t->SetActive(true);
}

bool SorvoEditorAd::bannerShown() const {
    engine::GameObject* b = banner_.Get();
    return b != nullptr && b->activeSelf();
}

bool SorvoEditorAd::interstitialShown() const {
    engine::GameObject* f = interstitial_.Get();
    return f != nullptr && f->activeSelf();
}

bool SorvoEditorAd::toastShown() const {
    engine::GameObject* t = toast_.Get();
    return t != nullptr && t->activeSelf();
}

std::string SorvoEditorAd::toastText() const {
    engine::Text* t = toastText_.Get();
    return t != nullptr ? t->text : std::string();
}
