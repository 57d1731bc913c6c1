// A second, self-contained page manager for canvas pages beside UIScreenController. Nothing
// in the game's flows starts it: asked for the first time, it builds its own root with three
// layers (normal pages, fixed pages, popups), loads page templates by a path table, keeps the
// shown pages of each layer as a list (last = top) and answers the back key: the top popup
// closes, else the top page, else the exit request goes to the native side.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Reflect.h"

class UIManager;

// A page of the second manager. Subclasses set `type` and `mode` and refresh their widgets in
// RefreshState.
class BaseUIPage : public engine::Component {
public:
    enum class UIType { Normal = 0, Fixed = 1, PopUp = 2, None = 3 };
    enum class UIMode { DoNothing = 0, HideOther = 1, CloseOther = 2 };

    std::string name;
    int id = -1;
    UIType type = UIType::Normal;
    UIMode mode = UIMode::DoNothing;
    std::string uiPath;
    bool isShow = false;

    const std::any& data() const { return m_data; }
    void data(std::any d) { m_data = std::move(d); }

    virtual void RefreshState() {}
    // Activates the page, refreshes it, then runs `callBack`.
    virtual void Show(const std::function<void()>& callBack);
    // Deactivates the page and clears its data.
    virtual void Hide();
    // The back key on this page: the manager's back.
    virtual void OnBack();
    virtual std::string ToString() const;
    virtual bool isActive() const;

protected:
    std::any m_data;
};

// The page-name to template-path table.
class UIPath {
public:
    static std::string GetUIPath(std::string_view pageName);
    static const std::map<std::string, std::string, std::less<>>& Paths();
};

// Binds the manager's template loader.
class UIBind {
public:
    static bool isBind;
    static void Bind();
};

// The manager's own root: a canvas with the three layers.
class BaseUIRoot : public engine::Component {
public:
    static BaseUIRoot* Instance();
    static BaseUIRoot* InstanceOrNull() { return m_Instance.Get(); }

    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> normalRoot;
    engine::Ref<engine::Transform> fixedRoot;
    engine::Ref<engine::Transform> popupRoot;
    engine::Ref<engine::GameObject> uiCamera;

private:
    static engine::Ref<BaseUIRoot> m_Instance;
};

class UIManager : public engine::Component {
public:
    using UIType = BaseUIPage::UIType;
    using UIMode = BaseUIPage::UIMode;
    using Loader = std::function<engine::GameObject*(const std::string& path)>;

    // Made on first use (with the loader bound and the root built).
    static UIManager* Instance();
    static UIManager* InstanceOrNull() { return instance_.Get(); }
    // The template loader; when unset, templates come from the resource folder.
    static Loader delegateSyncLoadUI;

    void Update() override;
    void OnDestroy() override;

    template <class T>
    void ShowPage(const std::function<void()>& callback = {}, std::any pageData = {}) {
        ShowPageByName(T::kPageName, callback, std::move(pageData));
    }
    // The cached page of that name or one loaded now; shown with `pageData`.
    void ShowPageByName(std::string_view pageName, const std::function<void()>& callback = {},
                        std::any pageData = {});
    void ShowPage(std::string_view pageName, BaseUIPage* page,
                  const std::function<void()>& callback);
    void AddPage(BaseUIPage* page);
    void AddPopup(BaseUIPage* page);
    void AddFixed(BaseUIPage* page);
    // Back on one list: false with fewer than two pages there.
    bool ClosePage();
    bool ClosePopup();
    bool CloseFixed();
    void ClosePage(BaseUIPage* target);
    void ClosePopup(BaseUIPage* target);
    void CloseFixed(BaseUIPage* target);
    BaseUIPage* CacheUI(std::string_view pageName);
    // Empty one layer's list of shown pages (the pages themselves stay as they are).
    void ClearPages() { _currentPageNodes.clear(); }
    void ClearPopups() { _currentPopupNodes.clear(); }
    void ClearFixed() { _currentFixedNodes.clear(); }
    // The back key: the top popup, else the top page, else the exit request.
    void OnBack();

    const std::map<std::string, engine::Ref<BaseUIPage>, std::less<>>& allCachedUI() const {
        return _allCachedUI;
    }
    std::vector<BaseUIPage*> currentPageNodes() const { return Live(_currentPageNodes); }
    std::vector<BaseUIPage*> currentPopupNodes() const { return Live(_currentPopupNodes); }
    std::vector<BaseUIPage*> currentFixedNodes() const { return Live(_currentFixedNodes); }

private:
    using Nodes = std::vector<engine::Ref<BaseUIPage>>;
    static std::vector<BaseUIPage*> Live(const Nodes& n);
    void Add(Nodes& nodes, BaseUIPage* page);
    bool Back(Nodes& nodes);
    void Close(Nodes& nodes, BaseUIPage* target);

    std::map<std::string, engine::Ref<BaseUIPage>, std::less<>> _allCachedUI;
    Nodes _currentPageNodes;
    Nodes _currentPopupNodes;
    Nodes _currentFixedNodes;
    static engine::Ref<UIManager> instance_;
};
