/*
 * Runs the shared part of a screen's life: showing and hiding its object, loading its top bar,
 * filling the currency labels and recording which button runs what. Show does the one-time work
 * and GainFocus repeats only the refresh, so amounts that changed while the screen was covered are
 * read again. BindButton fills bound_, which ActiveControls later matches against the live object
 * tree.
 */
#include "ui/framework/UIBaseScreen.h"

#include "core/GlobalInit.h"
#include "core/XUtilsTools.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

std::string ObjectPath(const engine::GameObject& go) {
    std::string path = go.name();
    // Walks up to the root, putting each parent's name in front: "Start" becomes "FrontUI/Start",
    // then "Canvas/FrontUI/Start".
    for (engine::Transform* t = go.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void UIBaseScreen::Init() {
    hasInit = true;
}

void UIBaseScreen::Show() {
    gameObject().SetActive(true);
    _isActive = true;
    _hasFocus = true;
    if (!_footerInited) {
        // Set before the call, so the top bar is tried once per screen; a missing template is not
        // loaded or logged again on the next show.
        _footerInited = true;
        InitFooter();
    }
    // Has to follow InitFooter, which may just have pointed the labels at the new top bar; the
    // other way round, they would keep their template text on the first show.
    FreshCoin();
    // Later siblings draw over earlier ones, so this brings the screen to the front of its parent.
    transform().SetAsLastSibling();
    LocalDB::UIShow();
}

void UIBaseScreen::Hide() {
    gameObject().SetActive(false);
    _isActive = false;
    _hasFocus = false;
}

void UIBaseScreen::GainFocus() {
    _hasFocus = true;
    FreshCoin();
    LocalDB::UIShow();
}

void UIBaseScreen::LooseFocus() {
    _hasFocus = false;
}

void UIBaseScreen::FreshCoin() {
    // With neither label set, the profile is not touched at all; with one set, only that one is
    // written below.
    if (!coinAmount && !GemAmout) return;
    PlayerInfo& p = PlayerInfo::Instance();
    if (engine::Text* t = coinAmount.Get()) t->text = std::to_string(p.amountOfCoins());
    if (engine::Text* t = GemAmout.Get()) t->text = std::to_string(p.amountOfKeys());
}

void UIBaseScreen::InitFooter() {
    engine::Transform* parent = topParent.Get();
    // A screen without a top bar is a normal case, so it leaves silently; only a named template
    // that fails to load is logged.
    if (TopPrefab.path.empty() || parent == nullptr) return;
    engine::GameObject* top = engine::Instantiate(TopPrefab.path, parent);
    if (top == nullptr) {
        GlobalInit::LogError("[UI] top bar template missing: " + TopPrefab.path);
        return;
    }
    XUtils::Tools::InstantiateAddUIChild(&parent->gameObject(), top, true, false);
    // The top bar's own labels, found by name, stand in for its level badge's.
    if (engine::Transform* c = top->transform().Find("Bg/Avatar/coinAmount"))
        coinAmount = c->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* g = top->transform().Find("Bg/Avatar/GemAmout"))
        GemAmout = g->gameObject().GetComponent<engine::Text>();
}

void UIBaseScreen::SetRootScale(engine::Vector3 /*scale*/) {}

void UIBaseScreen::OnBack() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup(nullptr);
}

engine::GameObject* UIBaseScreen::InitializeCoinbox(bool, bool, bool, float, float, float) {
    engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", &transform());
    if (box == nullptr) GlobalInit::LogError("[UI] coin box template missing");
    return box;
}

bool UIBaseScreen::BindButton(std::string_view path, std::string_view name,
                              std::function<void()> operation) {
    engine::Transform* t = transform().Find(path);
    engine::Button* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        GlobalInit::LogError("[UI] " + gameObject().name() + " has no button at " +
                             std::string(path));
        return false;
    }
    return BindButton(button, name, std::move(operation));
}

bool UIBaseScreen::BindButton(engine::Button* button, std::string_view name,
                              std::function<void()> operation) {
    if (button == nullptr) {
        GlobalInit::LogError("[UI] " + gameObject().name() + ": no button for " +
                             std::string(name));
        return false;
    }
    button->onClick.AddListener(std::move(operation));
    // Kept beside the listener because a stored callable cannot tell its name; ActiveControls
    // reads the name from here.
    bound_.push_back({&button->gameObject(), std::string(name)});
    return true;
}

namespace {

void CollectControls(const engine::GameObject& go,
                     const std::function<std::string(const engine::GameObject&)>& boundOf,
                     std::vector<ControlBinding>& out) {
    // An inactive object ends the walk for its whole subtree, whereas a disabled button is merely
    // left out and its children are still visited.
    if (!go.activeSelf() || go.IsDestroying()) return;
    if (auto* b = go.GetComponent<engine::Button>();
        b && b->isActiveAndEnabled() && b->IsInteractable()) {
        std::string op = boundOf(go);
        for (const auto& c : go.components()) {
            // A name from BindButton wins; otherwise the first enabled component that reports a
            // non-empty operation supplies it. A button left without either is not listed.
            if (!op.empty()) break;
            if (auto* bo = dynamic_cast<const IBoundOperation*>(c.get());
                bo && c->enabled() && !c->IsDestroying())
                op = bo->BoundOperation();
        }
        if (!op.empty()) out.push_back({ObjectPath(go), go.name(), op});
    }
    for (engine::Transform* t : go.transform().children())
        CollectControls(t->gameObject(), boundOf, out);
}

}  // namespace

std::vector<ControlBinding> UIBaseScreen::ActiveControls() const {
    std::vector<ControlBinding> out;
    // The walk tests only each object's own active flag from here down, so a switched-off ancestor
    // above the screen has to be caught first.
    if (!gameObject().activeInHierarchy()) return out;
    auto boundOf = [this](const engine::GameObject& go) {
        for (const Bound& b : bound_)
            if (b.control.Get() == &go) return b.name;
        return std::string();
    };
    CollectControls(gameObject(), boundOf, out);
    return out;
}

void UIBaseScreen::Reflect(engine::FieldList<UIBaseScreen>& f) {
    ReflectBaseScreen(f);
}
