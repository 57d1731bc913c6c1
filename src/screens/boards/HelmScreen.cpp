/*
 * Keeps one board kind as the current one. The arrows, the kind buttons and clicks on the row all
 * change it the same way: they set _currentHelmShown and call ShowHelmetInMenu, which brings the
 * model, texts, marks and carousel into line. Positions in helmList, filled on the first Show, tie
 * the kind buttons, their colours and the carousel items together. ShowStage(true) puts away
 * whatever lies below, so ShowStage(false) must follow to bring it back; losing the focus and
 * hiding both do so.
 */
#include "screens/boards/HelmScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/Layers.h"
#include "core/XAudioPlayer.h"
#include "definitions/HelmetManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/attachments/BoardLook.h"
#include "powerups/attachments/BoardPreview.h"
#include "ui/character/Celebration.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/EnhancelScrollView.h"

namespace {

void ShowKey(engine::Text* label, const std::string& key) {
    if (label == nullptr) return;
    if (auto* local = label->gameObject().GetComponent<LanguageLocal>()) {
        local->languageKey = key;  // followed on a language change
        local->ReplaceText(key, "");
    }
}

constexpr int kKindButtons = BoardLook::kKinds;

}  // namespace

void HelmScreen::Reflect(engine::FieldList<HelmScreen>& f) {
    ReflectBaseScreen(f);
    f("nameLabel", &HelmScreen::nameLabel)("descriptionLabel", &HelmScreen::descriptionLabel)(
        "selectBtn", &HelmScreen::selectBtn)("selectSound", &HelmScreen::selectSound);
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
    if (engine::Transform* row = transform().Find("Window/Kinds"))
        kindCarousel = row->gameObject().GetComponent<EnhancelScrollView>();
    helmIndices.clear();
    for (int i = 0; i < kKindButtons; ++i) {
        HelmetThemeButton* kind = KindButton(i);
        // A missing button is skipped, so positions in helmIndices need not match kind indices;
        // ScrollClicked therefore reads each place's own index().
        if (kind == nullptr) continue;
        if (OverlayIndex* place = kind->gameObject().GetComponent<OverlayIndex>())
            helmIndices.emplace_back(place);
        kind->OnPress = [this](int index) { JumpTo(index); };
        BindButton("Window/Kinds/Kind" + std::to_string(i), "ButtonPressed",
                   [ref = engine::Ref<HelmetThemeButton>(kind)] {
                       if (HelmetThemeButton* b = ref.Get()) b->ButtonPressed();
                   });
    }
}

HelmetThemeButton* HelmScreen::KindButton(int index) const {
    engine::Transform* t = transform().Find("Window/Kinds/Kind" + std::to_string(index));
    return t != nullptr ? t->gameObject().GetComponent<HelmetThemeButton>() : nullptr;
}

void HelmScreen::JumpTo(int index) {
    // Tested as a signed number before the cast to size_t, where -1 would turn into a huge index.
    // While helmList is still empty, every index is refused.
    if (index < 0 || index >= static_cast<int>(helmList.size())) return;
    _currentHelmShown = helmList[static_cast<size_t>(index)].first;
    ShowHelmetInMenu();
}

bool HelmScreen::ReceiveMessage(std::string_view name, engine::GameObject* argument) {
    if (name != UIScrollClick::kMessage) return false;
    const UIScrollClick* relay =
        argument != nullptr ? argument->GetComponent<UIScrollClick>() : nullptr;
    if (relay != nullptr) ScrollClicked(relay->lastPosition);
    return true;
}

// Picks the nearest button by squared distance, which orders the same as the true one. With
// centres at (100, 50) and (180, 50), a click at (150, 60) gives 2600 and 1000, so the second
// wins; on a tie the strict comparison keeps the earlier button.
void HelmScreen::ScrollClicked(engine::Vector2 pos) {
    const OverlayIndex* closest = nullptr;
    float best = 0;
    for (const engine::Ref<OverlayIndex>& ref : helmIndices) {
        const OverlayIndex* place = ref.Get();
        // UpdateKindMarks switches off buttons that have no kind; skipping them here keeps a click
        // from landing on one.
        if (place == nullptr || !place->gameObject().activeInHierarchy()) continue;
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&place->transform());
        if (rect == nullptr) continue;
        const engine::Vector2 d = rect->screenRect().center() - pos;
        const float distance = d.x * d.x + d.y * d.y;
        if (closest == nullptr || distance < best) {
            closest = place;
            best = distance;
        }
    }
    if (closest == nullptr) return;
    JumpTo(closest->index());
    if (HelmetManager::Instance().isHelmetUnlocked(_currentHelmShown))
        if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->playSound(selectSound);
}

void HelmScreen::UpdateKindMarks() {
    for (int i = 0; i < kKindButtons; ++i) {
        HelmetThemeButton* kind = KindButton(i);
        if (kind == nullptr) continue;
        const bool used = i < static_cast<int>(helmList.size());
        kind->gameObject().SetActive(used);
        if (!used) continue;
        const Helmets::HelmType type = helmList[static_cast<size_t>(i)].first;
        // The index handed to the button is its position in helmList, the numbering JumpTo uses.
        kind->InitButton(BoardLook::KindColor(i), {0.55f, 0.55f, 0.58f, 1}, i);
        // Being shown outranks being owned: 2 for the shown kind, 1 for another owned one, 0 for
        // another locked one.
        kind->SetButtonState(type == _currentHelmShown                            ? 2
                             : HelmetManager::Instance().isHelmetUnlocked(type) ? 1
                                                                                 : 0);
    }
}

void HelmScreen::Init() {
    UIBaseScreen::Init();
    if (HelmetSelectButton* b = selectBtn.Get()) b->InitButton();
    // The balance shows in the quick coin box, placed in the window's funds slot.
    if (engine::Transform* slot = transform().Find("Window/Funds");
        slot != nullptr && slot->Find("CoinBox") == nullptr) {
        // The copy gets the name that the lookup above tests, so a repeated Init finds it and adds
        // no second box.
        if (engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", slot))
            box->SetName("CoinBox");
        else
            GlobalInit::LogError("[UI] coin box template missing");
    }
    _hasInited = true;
}

// Each entry holds a copy of its table row. Kinds without a row are left out and the rest close
// up: with A, B, C in the order and no row for B, C stands at 1.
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
    if (UIModelController* m = UIModelController::Instance()) m->ActivateHelmetModel();
    ShowHelmetInMenu();
}

void HelmScreen::Hide() {
    UIBaseScreen::Hide();
    // Also brings back the screen and popups below, through ShowStage(false). _currentHelmShown is
    // left alone, so the next opening starts with the same kind.
    ClearBoardModel();
    if (UIModelController* m = UIModelController::InstanceOrNull()) m->ClearModels();
    // A board bought here is celebrated once the screen has closed.
    CelebrationPopup::CelebrateBoardUnlocksAfterClosing();
}

void HelmScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    ShowBoardModel();
}

// Hides the board without destroying it, so the model and turn_ are kept and it goes on from the
// same angle when the focus returns.
void HelmScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
    ShowStage(false);
}

void HelmScreen::ShowStage(bool show) {
    if (engine::GameObject* root = helmRoot_.Get()) root->SetActive(show);
    if (UIModelController* m = UIModelController::InstanceOrNull()) m->ShowPreview(show);
    FoldBelow(show);
}

void HelmScreen::FoldBelow(bool fold) {
    if (!fold) {
        for (auto& [go, scale] : folded_)
            if (engine::GameObject* g = go.Get()) g->transform().SetLocalScale(scale);
        folded_.clear();
        for (engine::Ref<engine::GameObject>& go : switchedOff_)
            if (engine::GameObject* g = go.Get()) g->SetActive(true);
        switchedOff_.clear();
        return;
    }
    // Folding twice must not record twice: ShowBoardModel asks for it on each change of kind, and
    // a second pass would save the already zero scale as the one to restore, leaving the screen
    // invisible afterwards.
    if (!folded_.empty() || !switchedOff_.empty()) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    // The screen below is folded to nothing (it stays enabled, as the menu expects); the popups
    // below are switched off, so that none of their texts draws over the stage.
    if (UIBaseScreen* s = c->GetScreenFromCache(c->GetTopScreenName()); s != nullptr && s != this) {
        folded_.emplace_back(engine::Ref<engine::GameObject>(&s->gameObject()),
                             s->transform().localScale());
        s->transform().SetLocalScale({0, 0, 0});
    }
    for (const std::string& name : c->popupQueue()) {
        UIBaseScreen* s = c->GetScreenFromCache(name);
        // Popups that are already off are not recorded, so unfolding does not switch on something
        // that was off before.
        if (s == nullptr || s == this || !s->isActive() || !s->gameObject().activeSelf()) continue;
        switchedOff_.emplace_back(&s->gameObject());
        s->gameObject().SetActive(false);
    }
}

void HelmScreen::ShowBoardModel() {
    if (!isActive()) return;
    UIModelController* m = UIModelController::Instance();
    HelmetModelPreviewFactory* factory = HelmetModelPreviewFactory::Instance();
    const Helmets::Helm* row = Helmets::Get(_currentHelmShown);
    if (m == nullptr || factory == nullptr || row == nullptr) return;
    const int layer = Layers::Instance()._3DGUI;
    if (helmRoot_.Get() == nullptr) {
        // The board stands apart from the character anchors, below them.
        engine::GameObject* root = engine::GameObject::Create("HelmAnchor", &m->transform());
        root->SetLayer(std::max(layer, 0));
        root->transform().SetLocalPosition({0, -20, 0});
        helmRoot_ = engine::Ref<engine::GameObject>(root);
    }
    if (boardModel_.Get() == nullptr || boardKind_ != _currentHelmShown) {
        if (engine::GameObject* old = boardModel_.Get()) engine::Destroy(old);
        boardModel_ = {};
        engine::GameObject* model = factory->GetHelmetModelForScroll(row->name, _currentHelmShown);
        if (model == nullptr) {
            // Returns with boardModel_ empty, so the next call tries to build the model again.
            GlobalInit::LogError("[UI] HelmScreen: no board model for " + row->name);
            return;
        }
        model->transform().SetParent(&helmRoot_.Get()->transform(), false);
        model->transform().SetLocalPosition({0, 0, 0});
        model->transform().SetLocalScale({1, 1, 1});
        // Kept apart from turn_, because Update builds the rotation anew from both.
        boardRotation_ = factory->GetHelmetDefaultRotation(row->name);
        turn_ = 0;
        model->transform().SetLocalRotation(engine::Quaternion::Euler(boardRotation_));
        boardModel_ = engine::Ref<engine::GameObject>(model);
        boardKind_ = _currentHelmShown;
    }
    engine::GameObject* model = boardModel_.Get();
    const int at = ShownIndex();
    const bool owned = HelmetManager::Instance().isHelmetUnlocked(_currentHelmShown);
    BoardLook::Paint(*model, at);
    std::vector<engine::Renderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        r->gameObject().SetLayer(std::max(layer, 0));
        // Written for a kept model as well as a new one, so a purchase clears the grey from the
        // board already on the stage.
        r->material().SetFloat(engine::Material::kColorType, owned ? 0.0f : 1.0f);
    }
    model->SetLayer(std::max(layer, 0));
    ShowStage(true);
    // Frame the camera on the board: its turning footprint fits the band's width, its height
    // four fifths of the band's height.
    engine::Camera* cam = m->previewCamera();
    if (cam == nullptr || renderers.empty()) return;
    engine::Bounds b = renderers.front()->bounds();
    for (engine::Renderer* r : renderers) {
        b.Encapsulate(r->bounds().min());
        b.Encapsulate(r->bounds().max());
    }
    // Shape of the preview band, not of the whole screen: 1080 by 1920 with a kPreviewHeight of
    // 0.5 would give 1080 / 960 = 1.125. The test avoids a division by a zero height.
    const float aspect =
        engine::Screen::height() > 0
            ? static_cast<float>(engine::Screen::width()) /
                  (static_cast<float>(engine::Screen::height()) * UIModelController::kPreviewHeight)
            : 1.0f;
    // The camera looks down on the board from kCameraPitch degrees above, so its deck shows.
    const float reach = std::sqrt(b.size().x * b.size().x + b.size().z * b.size().z);
    // Half the height the camera must see; the largest demand wins. A board of size (3, 1, 4) has
    // reach 5, the diagonal it sweeps when turning. Its height asks for 0.5 * 3.5 / 0.85 = 2.06
    // and, at aspect 1, its width for 2.5 / 0.85 = 2.94, so half is 2.94. The 0.25 floor keeps the
    // camera from closing in on a tiny model.
    const float half = std::max(
        {0.5f * (b.size().y + 0.5f * reach) / 0.85f, 0.5f * reach / 0.85f / aspect, 0.25f});
    // Half the reach is added so that the board's near edge still fits. With half 2.94, reach 5
    // and a 60 degree field of view this is 2.94 / 0.577 + 2.5 = 7.6.
    const float distance =
        half / std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f) + 0.5f * reach;
    const float pitch = kCameraPitch * 3.14159265f / 180.0f;
    // x and z come from the root, the axis the board turns about, which keeps that axis in the
    // middle of the picture; the bounds' centre supplies only y.
    const engine::Vector3 centre = helmRoot_.Get()->transform().position();
    cam->transform().SetPosition(
        {centre.x, b.center.y + distance * std::sin(pitch), centre.z - distance * std::cos(pitch)});
    cam->transform().SetRotation(engine::Quaternion::Euler({kCameraPitch, 0, 0}));
}

void HelmScreen::ClearBoardModel() {
    if (engine::GameObject* old = boardModel_.Get()) engine::Destroy(old);
    boardModel_ = {};
    boardKind_ = Helmets::HelmType::notset;
    ShowStage(false);
}

void HelmScreen::Update() {
    // The shown board turns about the up axis while the stage shows.
    if (engine::GameObject* model = boardModel_.Get(); model != nullptr && hasFocus()) {
        // At 60 frames a second a step is 0.5 degrees and a full turn takes 12 seconds. fmod keeps
        // the angle small: 359.8 + 0.5 becomes 0.3.
        turn_ = std::fmod(turn_ + kTurnDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
        // The default rotation applies first and the turn after it, so a tilted board turns about
        // the upright axis and not about its own.
        model->transform().SetLocalRotation(
            engine::Quaternion::AngleAxis(turn_, engine::Vector3::Up()) *
            engine::Quaternion::Euler(boardRotation_));
    }
    EnhancelScrollView* carousel = kindCarousel.Get();
    if (carousel == nullptr || !carousel->isInit || !carousel->canChangeItem) return;
    const int at = ShownIndex();
    EnhanceItem* centre = carousel->centerItem;
    // An unlisted kind (-1) leaves the row alone. The target is set only when the middle item
    // differs, so a row at rest is not sent off again every frame.
    if (at >= 0 && (centre == nullptr || centre->scrollViewItemIndex != at))
        carousel->SetHorizontalTargetItemIndex(at);
}

void HelmScreen::Step(int step) {
    if (helmList.empty()) return;
    const int n = static_cast<int>(helmList.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (helmList[static_cast<size_t>(i)].first == _currentHelmShown) at = i;
    // The % operator keeps the sign in C++, hence the added n: with 5 kinds, -1 from position 0
    // gives -1 + 5 = 4, and +1 from position 4 gives 0.
    at = ((at + step) % n + n) % n;
    _currentHelmShown = helmList[static_cast<size_t>(at)].first;
    ShowHelmetInMenu();
}

// Callers set _currentHelmShown first. UpdateKindMarks runs before CentreShownKind, so by the time
// the carousel is first initialised here the unused buttons are off and the others have their
// index.
void HelmScreen::ShowHelmetInMenu() {
    if (UIModelController* m = UIModelController::InstanceOrNull())
        m->ShowHelmetMenuModel(_currentHelmShown, true);
    ShowBoardModel();
    UpdateNamesAndButtons();
    UpdateKindMarks();
    CentreShownKind();
}

int HelmScreen::ShownIndex() const {
    for (size_t i = 0; i < helmList.size(); ++i)
        if (helmList[i].first == _currentHelmShown) return static_cast<int>(i);
    return -1;
}

void HelmScreen::CentreShownKind() {
    EnhancelScrollView* carousel = kindCarousel.Get();
    const int at = ShownIndex();
    if (carousel == nullptr || at < 0) return;
    if (!carousel->isInit) {
        // The first opening puts the shown kind in the middle at once; later choices glide.
        carousel->Init();
        carousel->CenterInstantly(at);
        return;
    }
    carousel->SetHorizontalTargetItemIndex(at);
    if (EnhanceItem* centre = carousel->centerItem; centre && carousel->canChangeItem)
        centre->SetSelectColor(true);  // already in the middle: keep it lit
}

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
    UpdateKindMarks();
    // A tap that opened a popup over this screen (the shortfall notice) leaves the stage off:
    // showing it would switch that popup off. Regaining the focus shows the board again.
    if (hasFocus()) ShowBoardModel();
}
