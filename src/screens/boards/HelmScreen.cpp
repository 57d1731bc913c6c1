#include "screens/boards/HelmScreen.h"

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "ui/framework/UIScreenController.h"

namespace {

void ShowKey(engine::Text* label, const std::string& key) {
    if (label == nullptr) return;
    if (auto* local = label->gameObject().GetComponent<LanguageLocal>()) {
        local->languageKey = key;  // followed on a language change
        local->ReplaceText(key, "");
    }
}

}  // namespace

void HelmScreen::Reflect(engine::FieldList<HelmScreen>& f) {
    ReflectBaseScreen(f);
    f("nameLabel", &HelmScreen::nameLabel)("descriptionLabel", &HelmScreen::descriptionLabel)(
        "selectBtn", &HelmScreen::selectBtn);
}

void HelmScreen::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClickClose", [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
    });
    BindButton("Window/PrevBtn", "OnPrev", [this] { Step(-1); });
    BindButton("Window/NextBtn", "OnNext", [this] { Step(1); });
    BindButton("Window/SelectBtn", "OnSelect", [this] { OnSelectClick(); });
}

void HelmScreen::Init() {
    UIBaseScreen::Init();
    if (HelmetSelectButton* b = selectBtn.Get()) b->InitButton();
    // The balance shows in the quick coin box, placed in the window's funds slot.
    if (engine::Transform* slot = transform().Find("Window/Funds");
        slot != nullptr && slot->Find("CoinBox") == nullptr) {
        if (engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", slot))
            box->SetName("CoinBox");
        else
            GlobalInit::LogError("[UI] coin box template missing");
    }
    _hasInited = true;
}

void HelmScreen::FillHelmList() {
    helmList.clear();
    std::vector<Helmets::HelmType> order = Helmets::helmOrder;
    if (order.empty())
        for (const auto& [kind, row] : Helmets::helmData) order.push_back(kind);
    for (Helmets::HelmType kind : order)
        if (const Helmets::Helm* row = Helmets::Get(kind); row != nullptr)
            helmList.emplace_back(kind, *row);
    if (helmList.empty()) GlobalInit::LogError("[UI] HelmScreen: the board table has no kinds");
}

void HelmScreen::Show() {
    UIBaseScreen::Show();
    if (helmList.empty()) FillHelmList();
    ShowHelmetInMenu();
}

void HelmScreen::Hide() { UIBaseScreen::Hide(); }

void HelmScreen::Step(int step) {
    if (helmList.empty()) return;
    const int n = static_cast<int>(helmList.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (helmList[static_cast<size_t>(i)].first == _currentHelmShown) at = i;
    at = ((at + step) % n + n) % n;
    _currentHelmShown = helmList[static_cast<size_t>(at)].first;
    ShowHelmetInMenu();
}

void HelmScreen::ShowHelmetInMenu() { UpdateNamesAndButtons(); }

void HelmScreen::UpdateNames() {
    const Helmets::Helm* row = Helmets::Get(_currentHelmShown);
    ShowKey(nameLabel.Get(), row != nullptr ? row->name : "");
    ShowKey(descriptionLabel.Get(), row != nullptr ? row->description : "");
}

void HelmScreen::UpdateButtons() {
    if (HelmetSelectButton* b = selectBtn.Get()) b->UpdateSelectState(_currentHelmShown);
}

void HelmScreen::OnSelectClick() {
    HelmetSelectButton* b = selectBtn.Get();
    if (b == nullptr) return;
    b->OnClick();
    // A purchase completes before the tap returns: an unlocked kind now offers select.
    UpdateButtons();
}
