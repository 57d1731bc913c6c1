/*
 * Shows canvas pages by name and walks back through them. A request by name takes the page from
 * the cache or has CacheUI load it through the path table and place it under a layer of the root;
 * ShowPage then stores it, shows it and files it in the list for its type. Add, Back and Close do
 * the list work for pages, popups and fixed pages alike, with the last entry as the top. Lists and
 * cache hold references that read as null once a page is destroyed, so entries are tested before
 * use.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "native/SorvoSdk.h"

// ---------------------------------------------------------------- pages

namespace {

const char* TypeName(BaseUIPage::UIType t) {
    switch (t) {
        case BaseUIPage::UIType::Normal: return "Normal";
        case BaseUIPage::UIType::Fixed: return "Fixed";
        case BaseUIPage::UIType::PopUp: return "PopUp";
        case BaseUIPage::UIType::None: return "None";
    }
    return "None";
}

const char* ModeName(BaseUIPage::UIMode m) {
    switch (m) {
        case BaseUIPage::UIMode::DoNothing: return "DoNothing";
        case BaseUIPage::UIMode::HideOther: return "HideOther";
        case BaseUIPage::UIMode::CloseOther: return "CloseOther";
    }
    return "DoNothing";
}

}  // namespace

void BaseUIPage::Show(const std::function<void()>& callBack) {
    gameObject().SetActive(true);
    isShow = true;
    // The object is active and isShow is set before the refresh, and the callback comes last, so
    // both run on a page that already counts as active.
    RefreshState();
    if (callBack) callBack();
}

void BaseUIPage::Hide() {
    gameObject().SetActive(false);
    isShow = false;
    // Data lasts for one showing: a page that was hidden and comes up again by going back has an
    // empty std::any here unless new data was set.
    m_data.reset();
}

void BaseUIPage::OnBack() {
    // InstanceOrNull keeps a back press from building the manager and its root when there is none.
    if (UIManager* m = UIManager::InstanceOrNull()) m->OnBack();
}

std::string BaseUIPage::ToString() const {
    return ">Name:" + name + ",ID:" + std::to_string(id) + ",Type:" + TypeName(type) +
           ",ShowMode:" + ModeName(mode);
}

bool BaseUIPage::isActive() const {
    // Either sign is enough, so a page switched on without Show, or one marked shown while its
    // object is off, still counts as active and can be hidden.
    return gameObject().activeSelf() || isShow;
}

// ---------------------------------------------------------------- path table, loader, root

const std::map<std::string, std::string, std::less<>>& UIPath::Paths() {
    static const std::map<std::string, std::string, std::less<>> paths{
        {"MainMenu", "abc"}, {"GameOver", "def"}, {"Revive", "jkl"}};
    return paths;
}

std::string UIPath::GetUIPath(std::string_view pageName) {
    const auto& p = Paths();
    // The std::less<> comparator lets find take the string_view without building a string. A name
    // without an entry ends as an empty path, which CacheUI reports as an error.
    auto it = p.find(pageName);
    return it == p.end() ? std::string() : it->second;
}

bool UIBind::isBind = false;

void UIBind::Bind() {
    // Binding happens once. A loader assigned before the first UIManager::Instance() call is
    // replaced here, while one assigned afterwards stays.
    if (isBind) return;
    isBind = true;
    UIManager::delegateSyncLoadUI = [](const std::string& path) -> engine::GameObject* {
        if (!engine::Resources::Exists(path)) return nullptr;
        return engine::Instantiate(path);
    };
}

engine::Ref<BaseUIRoot> BaseUIRoot::m_Instance;

BaseUIRoot* BaseUIRoot::Instance() {
    // A destroyed root reads as null, so the next call builds a new canvas with fresh layers.
    if (BaseUIRoot* r = m_Instance.Get()) return r;
    engine::GameObject* go = engine::GameObject::Create("UIRoot2D");
    go->AddComponent<engine::Canvas>();
    BaseUIRoot* r = go->AddComponent<BaseUIRoot>();
    r->root = engine::Ref<engine::Transform>(&go->transform());
    r->normalRoot = engine::Ref<engine::Transform>(
        &engine::GameObject::Create("NormalRoot", &go->transform())->transform());
    r->fixedRoot = engine::Ref<engine::Transform>(
        &engine::GameObject::Create("FixedRoot", &go->transform())->transform());
    r->popupRoot = engine::Ref<engine::Transform>(
        &engine::GameObject::Create("PopupRoot", &go->transform())->transform());
    m_Instance = engine::Ref<BaseUIRoot>(r);
    return r;
}

// ---------------------------------------------------------------- manager

engine::Ref<UIManager> UIManager::instance_;
UIManager::Loader UIManager::delegateSyncLoadUI;

UIManager* UIManager::Instance() {
    if (UIManager* m = instance_.Get()) return m;
    // Loader and root are set up before the manager object exists, so both are there by the time a
    // caller gets the pointer.
    UIBind::Bind();
    BaseUIRoot::Instance();
    engine::GameObject* go = engine::GameObject::Create("UIManager");
    instance_ = engine::Ref<UIManager>(go->AddComponent<UIManager>());
    return instance_.Get();
}

void UIManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void UIManager::Update() {
    if (engine::Input::backKeyDown()) OnBack();
}

void UIManager::OnBack() {
    // Each close succeeds only with two or more live pages in its list. With popups [P] and pages
    // [A, B], the popup step returns false and the page step hides B and shows A; with [P] and
    // [A], the exit request is sent.
    if (ClosePopup()) return;
    if (ClosePage()) return;
    SorvoSdk::Instance().OnExit();
}

std::vector<BaseUIPage*> UIManager::Live(const Nodes& n) {
    std::vector<BaseUIPage*> out;
    for (const auto& r : n)
        if (BaseUIPage* p = r.Get()) out.push_back(p);
    return out;
}

void UIManager::ShowPageByName(std::string_view pageName, const std::function<void()>& callback,
                               std::any pageData) {
    auto it = _allCachedUI.find(pageName);
    BaseUIPage* page = it != _allCachedUI.end() ? it->second.Get() : nullptr;
    if (page == nullptr) page = CacheUI(pageName);
    if (page == nullptr) return;
    // The data is set before ShowPage because Show calls RefreshState, which may read it.
    page->data(std::move(pageData));
    ShowPage(pageName, page, callback);
}

void UIManager::ShowPage(std::string_view pageName, BaseUIPage* page,
                         const std::function<void()>& callback) {
    if (page == nullptr) {
        GlobalInit::LogError("[UI] show page error with :" + std::string(pageName) +
                             " maybe null instance.");
        return;
    }
    // A live entry under this name is kept; a missing or dead one is filled with the given page.
    // This is where a page loaded by CacheUI enters the cache.
    auto it = _allCachedUI.find(pageName);
    if (it == _allCachedUI.end() || it->second.Get() == nullptr)
        _allCachedUI[std::string(pageName)] = engine::Ref<BaseUIPage>(page);
    page->Show(callback);
    // Fixed pages and pages of type None are shown but enter no list here, so the back key does
    // not reach them; AddFixed has to be called for a fixed page that should be tracked.
    switch (page->type) {
        case UIType::PopUp: AddPopup(page); break;
        case UIType::Normal: AddPage(page); break;
        case UIType::Fixed:
        case UIType::None: break;
    }
}

void UIManager::Add(Nodes& nodes, BaseUIPage* page) {
    if (page == nullptr) {
        GlobalInit::LogError("[UI] page popup is null.");
        return;
    }
    // A page is listed once: showing A again with [A, B, C] gives [B, C, A].
    auto same = std::find_if(nodes.begin(), nodes.end(),
                             [page](const engine::Ref<BaseUIPage>& r) { return r.Get() == page; });
    if (same != nodes.end()) nodes.erase(same);
    nodes.push_back(engine::Ref<BaseUIPage>(page));
    const UIMode mode = page->mode;
    if (mode != UIMode::HideOther && mode != UIMode::CloseOther) return;
    // The count starts at the new page's own index and drops before use, so that page is skipped:
    // with three entries the loop visits 1, then 0.
    for (size_t i = nodes.size() - 1; i-- > 0;)
        if (BaseUIPage* p = nodes[i].Get(); p != nullptr && p->isActive()) p->Hide();
    // HideOther keeps the hidden pages listed so that Back can show them again; CloseOther forgets
    // them, which leaves one entry and nothing to go back to.
    if (mode == UIMode::CloseOther) {
        nodes.clear();
        nodes.push_back(engine::Ref<BaseUIPage>(page));
    }
}

void UIManager::AddPage(BaseUIPage* page) {
    Add(_currentPageNodes, page);
}
void UIManager::AddPopup(BaseUIPage* page) {
    Add(_currentPopupNodes, page);
}
void UIManager::AddFixed(BaseUIPage* page) {
    Add(_currentFixedNodes, page);
}

bool UIManager::Back(Nodes& nodes) {
    // Pages destroyed meanwhile are dropped first.
    std::erase_if(nodes, [](const engine::Ref<BaseUIPage>& r) { return r.Get() == nullptr; });
    if (nodes.size() < 2) return false;
    BaseUIPage* top = nodes.back().Get();
    // The top leaves the list before the next page is shown, so that page's own mode cannot hide
    // it from within Add. From [A, B], B is popped, A is shown and stays as the single entry, then
    // B is hidden.
    nodes.pop_back();
    BaseUIPage* next = nodes.back().Get();
    ShowPage(next->name, next, {});
    top->Hide();
    return true;
}

bool UIManager::ClosePage() {
    return Back(_currentPageNodes);
}
bool UIManager::ClosePopup() {
    return Back(_currentPopupNodes);
}
bool UIManager::CloseFixed() {
    return Back(_currentFixedNodes);
}

void UIManager::Close(Nodes& nodes, BaseUIPage* target) {
    if (target == nullptr) return;
    auto at = std::find_if(nodes.begin(), nodes.end(),
                           [target](const engine::Ref<BaseUIPage>& r) { return r.Get() == target; });
    // A page that is already inactive needs no hiding and brings up no other page; it just loses
    // its place in the list.
    if (!target->isActive()) {
        if (at != nodes.end()) nodes.erase(at);
        return;
    }
    // Closing the top page shows the one beneath it before the target itself is hidden, in the
    // same order as Back.
    if (!nodes.empty() && nodes.back().Get() == target) {
        nodes.pop_back();
        if (!nodes.empty())
            if (BaseUIPage* next = nodes.back().Get()) ShowPage(next->name, next, {});
    }
    target->Hide();
}

void UIManager::ClosePage(BaseUIPage* target) {
    Close(_currentPageNodes, target);
}
void UIManager::ClosePopup(BaseUIPage* target) {
    Close(_currentPopupNodes, target);
}
void UIManager::CloseFixed(BaseUIPage* target) {
    Close(_currentFixedNodes, target);
}

// Loads a page and places it under its layer without showing or caching it; null, after a logged
// error, when the name has no path or the template gives no BaseUIPage.
BaseUIPage* UIManager::CacheUI(std::string_view pageName) {
    const std::string name(pageName);
    const std::string path = UIPath::GetUIPath(pageName);
    if (path.empty()) {
        GlobalInit::LogError("[UI] laod page " + name + " error, UIPaht." + name + " is Null");
        return nullptr;
    }
    engine::GameObject* go = delegateSyncLoadUI
                                 ? delegateSyncLoadUI(path)
                                 : (engine::Resources::Exists(path) ? engine::Instantiate(path)
                                                                    : nullptr);
    BaseUIPage* page = go != nullptr ? go->GetComponent<BaseUIPage>() : nullptr;
    if (page == nullptr) {
        GlobalInit::LogError("[UI] Cant sync load ui prefab, " + name);
        return nullptr;
    }
    // The page keeps its place, size and scale under its layer.
    BaseUIRoot* root = BaseUIRoot::Instance();
    // The type set in the template picks the layer. Type None picks none, and the page then stays
    // where the loader put it.
    engine::Transform* layer = page->type == UIType::PopUp   ? root->popupRoot.Get()
                               : page->type == UIType::Fixed ? root->fixedRoot.Get()
                               : page->type == UIType::Normal ? root->normalRoot.Get()
                                                             : nullptr;
    if (layer != nullptr) {
        // Null for a plain transform, which has no anchored position or size to carry over; its
        // scale is still kept.
        auto* rect = dynamic_cast<engine::RectTransform*>(&go->transform());
        const engine::Vector2 anchored = rect ? rect->anchoredPosition : engine::Vector2{0, 0};
        const engine::Vector2 size = rect ? rect->sizeDelta : engine::Vector2{0, 0};
        const engine::Vector3 scale = go->transform().localScale();
        go->transform().SetParent(layer, false);
        if (rect != nullptr) {
            rect->anchoredPosition = anchored;
            rect->sizeDelta = size;
        }
        go->transform().SetLocalScale(scale);
    }
    return page;
}
