/*
 * Turns swipes, outfit presses and buy or choose clicks into calls on their handlers or on
 * CharacterScreenManager, and puts a character figure inside a popup. In the outfit strip a press
 * travels from a button, which reports its stored outfit number, through the strip to one outside
 * handler; the press itself does not move the marker, which follows when UpdateUIForCharacter is
 * called. The buy and choose button keeps its look apart from its content: SetButtonState picks
 * the visible object, while the UpdateUIFor methods write the labels and switch the collider. The
 * popup figure is created once per showing and re-dressed on later calls until Hide lets go of it.
 */
#include "ui/character/CharacterScreenKit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace {

// An empty reference is skipped here and in SetText, so a template may leave out a widget without
// its callers having to check.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

// The shown text of a language key; the fallback when there is no language table or no entry.
std::string Word(std::string_view key, std::string_view fallback) {
    if (LanguageManager* lm = LanguageManager::Instance()) {
        std::string t = lm->GetLanguageStringByCountry("", key);
        // An answer equal to the key counts as no entry, as an empty one does, so a raw key never
        // reaches a label.
        if (!t.empty() && t != key) return t;
    }
    return std::string(fallback);
}

// Compared with the horizontal move of a single drag event, not with the whole drag: a slow drag
// of 10 per event never counts, however long it gets, and a move of exactly 45 does not count
// either.
constexpr float kSwipe = 45;

}  // namespace

// ---------------------------------------------------------------- the swipe recogniser

void SliderSelectCharacter::OnDrag(engine::PointerEventData& e) {
    // The direction names the side that is moved to, not the way the pointer goes: a move of -60
    // gives Right. Smaller moves leave the direction as it was, so the last event past the
    // threshold decides; -60 followed by +50 ends as Left.
    if (e.delta.x < -kSwipe) {
        m_Dir = SliderDirect::Right;
        IsSlider = true;
    } else if (e.delta.x > kSwipe) {
        m_Dir = SliderDirect::Left;
        IsSlider = true;
    }
}

// The direction is copied and the state cleared before the callback runs, so the handler already
// sees the recogniser at rest and the next drag starts from None. A drag that never passed the
// threshold reports nothing.
void SliderSelectCharacter::OnEndDrag(engine::PointerEventData&) {
    IsSlider = false;
    const SliderDirect dir = m_Dir;
    m_Dir = SliderDirect::None;
    if (dir != SliderDirect::None && onSwiped) onSwiped(dir);
}

// ---------------------------------------------------------------- the posed figure

void CharacterPopup::Init() {
    UIBaseScreen::Init();
    uimodelController_ = UIModelController::Instance();
}

// Covers a popup that is disabled without going through Hide. Both controllers must still exist,
// otherwise nothing is cleared.
void CharacterPopup::OnDisable() {
    UIScreenController* screens = UIScreenController::InstanceOrNull();
    UIModelController* models = UIModelController::InstanceOrNull();
    if (screens != nullptr && models != nullptr) models->ClearTutorialPopup();
}

// Places the current character's figure in the slot. Without a slot that is a RectTransform, a
// model controller or a figure, the popup still shows, just without the preview.
void CharacterPopup::Show() {
    UIBaseScreen::Show();
    engine::Transform* slot = transform().Find(kFigureSlot);
    const auto* rect = slot != nullptr ? dynamic_cast<engine::RectTransform*>(slot) : nullptr;
    if (rect == nullptr) return;
    const auto who = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    CharacterModel* model = SetCharacter(who);
    UIModelController* models = uimodelController_.Get();
    if (model == nullptr || models == nullptr) return;
    // The slot's screen rectangle is read right below, and the popup has only just been shown, so
    // layout has to be brought up to date first or the preview could be placed from old values.
    engine::UiSystem::UpdateLayout();
    const engine::Rect r = rect->screenRect();
    // At least 1, because the slot rectangle is divided by the screen size below.
    const float w = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
    // The stage colour is the fallback; an image on the "Window" child replaces it, so the
    // preview's background matches the window around it.
    engine::Color background = UIModelController::kStageColor;
    if (engine::Transform* window = transform().Find("Window"))
        if (auto* img = window->gameObject().GetComponent<engine::Image>()) background = img->color;
    // The slot is passed as fractions of the screen: on a screen 1080 wide, a slot at x 270 with
    // width 540 becomes 0.25 and 0.5. The camera is framed only once the preview reports that it
    // is up.
    if (models->ShowPreviewIn({r.x / w, r.y / h, r.width / w, r.height / h}, background))
        models->FramePopupCamera(model);
}

void CharacterPopup::Hide() {
    // The shared preview is switched off only when this popup holds a figure, so hiding a popup
    // that never got one leaves the preview alone.
    if (UIModelController* models = UIModelController::InstanceOrNull();
        models != nullptr && characterModel_.Get() != nullptr) {
        models->ClearTutorialPopup();
        models->ShowPreview(false);
    }
    // Dropped even when the controller is gone, so the next SetCharacter creates a figure instead
    // of re-dressing this one.
    characterModel_.Reset();
    UIBaseScreen::Hide();
}

// Returns the popup's figure dressed as the character in outfit 0, or null when there is no model
// controller or the figure can't be created. Offset, rotation and scale take effect only when the
// figure is created; a later call on a kept figure changes its character and animation but not its
// placement.
CharacterModel* CharacterPopup::SetCharacter(CharacterType character,
                                             std::optional<engine::Vector2> offsetFromAnchor,
                                             std::optional<engine::Vector3> rotationOffset,
                                             float scale, bool posing,
                                             const engine::AnimationClip* pose) {
    UIModelController* models = uimodelController_.Get();
    if (models == nullptr) models = UIModelController::Instance();
    if (models == nullptr) return nullptr;
    uimodelController_ = models;
    // A figure left by another popup goes; this popup's own stays (it is re-dressed).
    if (engine::GameObject* anchor = models->TutorialPopupAnchor()) {
        engine::Transform& t = anchor->transform();
        // Runs from the last child down, so the places still to visit stay valid if a destroyed
        // child leaves the list. The test before the decrement also ends the loop at once when
        // there are no children, where an unsigned index would otherwise wrap.
        for (size_t i = t.childCount(); i-- > 0;) {
            engine::GameObject& child = t.GetChild(i)->gameObject();
            if (characterModel_.Get() == nullptr || &child != &characterModel_.Get()->gameObject())
                engine::Destroy(&child);
        }
    }
    CharacterModel* model = characterModel_.Get();
    if (model == nullptr) {
        const engine::Vector2 at = offsetFromAnchor.value_or(kDefaultOffset);
        // A given rotation counts only when posing; an idle figure gets the fixed idle rotation.
        const engine::Vector3 turn =
            posing ? rotationOffset.value_or(engine::Vector3{}) : kIdleRotation;
        model = models->InstantiateCharacterModelForPopup(
            character, 0, UIModelController::ModelScreen::TutorialPopup, {at.x, at.y, kDepth},
            turn, {scale, scale, scale});
        if (model == nullptr) return nullptr;
        characterModel_ = model;
        // The popup's figure casts no blob shadow.
        if (engine::Transform* blob = model->transform().Find("shadowPlane_blob"))
            blob->gameObject().SetActive(false);
    }
    // Runs for new and kept figures alike; for a kept one this is the step that changes the
    // character.
    model->ChangeCharacterModel(CharacterModel::ModelNameOf(engine::EnumInt(character)), 0);
    engine::Animation* anim = model->GetAnimation();
    // Posing without a clip falls back to the idle animation, though a figure created in that call
    // keeps the posing rotation.
    if (posing && pose != nullptr && anim != nullptr) {
        anim->AddClip(*pose, pose->name());
        anim->Play(pose->name());
    } else if (anim != nullptr) {
        models->StartPopupIdle(*model);
    }
    return model;
}

// ---------------------------------------------------------------- an outfit button

void CharacterThemeButton::Reflect(engine::FieldList<CharacterThemeButton>& f) {
    f("_index", &CharacterThemeButton::_index);
}

void CharacterThemeButton::Awake() {
    // A second Awake would add the click listener again, and one click would then be reported
    // twice.
    if (bound_) return;
    bound_ = true;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { ButtonPressed(); });
}

// Handlers add up and run in the order they were added; an empty one is ignored. Adding the same
// handler twice makes one press report twice.
void CharacterThemeButton::AddOnPressListener(std::function<void(int)> handler) {
    if (!handler) return;
    if (!_onPress) {
        _onPress = std::move(handler);
        return;
    }
    // The old chain is moved into the new function before _onPress is overwritten, so earlier
    // handlers are kept.
    _onPress = [first = std::move(_onPress), second = std::move(handler)](int i) {
        first(i);
        second(i);
    };
}

void CharacterThemeButton::ButtonPressed() {
    // The index is read at the press, so a number given by SetColors after the listener was added
    // still counts.
    if (_onPress) _onPress(_index);
}

void CharacterThemeButton::SetColors(engine::Color, engine::Color, int index) {
    // This is how a button gets the outfit number it reports: 0 for the base look, 1 and up for
    // outfits.
    _index = index;
}

// ---------------------------------------------------------------- the outfit strip

void UICharacterThemeShifter::Reflect(engine::FieldList<UICharacterThemeShifter>& f) {
    using U = UICharacterThemeShifter;
    f("_defaultCharacterThemeButton", &U::_defaultCharacterThemeButton)(
        "_customCharacterThemeButton", &U::_customCharacterThemeButton)("_selectedMarker",
                                                                        &U::_selectedMarker);
}

void UICharacterThemeShifter::Awake() {
    if (made_) return;
    // Set before the template check, so a template without its buttons is logged once and not
    // tried again.
    made_ = true;
    engine::GameObject* def = _defaultCharacterThemeButton.Get();
    engine::GameObject* custom = _customCharacterThemeButton.Get();
    if (def == nullptr || custom == nullptr) {
        GlobalInit::LogError("UICharacterThemeShifter: the template lacks its buttons");
        return;
    }
    // UI buttons are laid out from their anchored positions (their local positions follow at the
    // next layout pass, so they may not be set yet).
    auto* customRect = dynamic_cast<engine::RectTransform*>(&custom->transform());
    auto* defRect = dynamic_cast<engine::RectTransform*>(&def->transform());
    if (customRect != nullptr && defRect != nullptr) {
        const engine::Vector2 d = customRect->anchoredPosition - defRect->anchoredPosition;
        // The gap from the base button to the first outfit button becomes the spacing for the
        // copies made later.
        _distanceBetweenButtons = {d.x, d.y, 0};
    } else {
        _distanceBetweenButtons =
            custom->transform().localPosition() - def->transform().localPosition();
    }
    auto press = [this](int i) { ThemeButtonPressed(i); };
    if (auto* b = custom->GetComponent<CharacterThemeButton>()) {
        // The template button itself takes slot 0 of the list, so copies normally start at slot 1.
        // The base button is never put in this list, which is why the code that hides outfit
        // buttons leaves it visible.
        _customButtons.push_back(b);
        b->AddOnPressListener(press);
    }
    if (auto* b = def->GetComponent<CharacterThemeButton>()) b->AddOnPressListener(press);
    if (engine::GameObject* marker = _selectedMarker.Get())
        marker->transform().SetPosition(def->transform().position());
}

// Hides the outfit buttons so the strip does not come back with those of an earlier character;
// MakeCustomThemesAvailable shows the needed ones again.
void UICharacterThemeShifter::OnDisable() {
    for (CharacterThemeButton* b : _customButtons)
        if (b != nullptr) b->gameObject().SetActive(false);
}

void UICharacterThemeShifter::AddOnChangeThemeListener(std::function<void(int)> handler) {
    // Replaces the earlier handler, unlike the buttons' own listeners, which add up. An empty
    // handler is ignored and so can't be used to remove the current one.
    if (handler) _onThemeButtonPressed = std::move(handler);
}

void UICharacterThemeShifter::ThemeButtonPressed(int index) {
    if (_onThemeButtonPressed) _onThemeButtonPressed(index);
}

// Sets the remembered pair without moving the marker or marking the outfit as seen. An
// UpdateUIForCharacter call with the same pair right after this returns early.
void UICharacterThemeShifter::InitValues(CharacterType charType, int index) {
    _activeTheme = index;
    _cachedCharacter = charType;
}

// Shows one button per outfit up to the maximum, reusing those made before and copying the
// template for the rest. All are hidden first, so going from four outfits to two leaves the last
// two buttons hidden but kept for reuse.
void UICharacterThemeShifter::MakeCustomThemesAvailable(const std::vector<CharacterTheme>& themes) {
    _currentCharacterThemes = themes;
    for (CharacterThemeButton* b : _customButtons) b->gameObject().SetActive(false);
    const int n = std::min(static_cast<int>(themes.size()), MAX_NUMBER_OF_CUSTOM_THEMES);
    if (engine::GameObject* def = _defaultCharacterThemeButton.Get())
        if (auto* b = def->GetComponent<CharacterThemeButton>()) b->SetColors({}, {}, 0);
    engine::GameObject* templ = _customCharacterThemeButton.Get();
    for (int i = 0; i < n; ++i) {
        CharacterThemeButton* button = nullptr;
        if (i < static_cast<int>(_customButtons.size())) {
            button = _customButtons[static_cast<size_t>(i)];
        } else if (templ != nullptr) {
            engine::GameObject* copy = engine::Instantiate(*templ, &transform());
            if (copy == nullptr) continue;
            // Counted from the template: with a spacing of 120 and the template at 120, the copy
            // for i = 2 stands at 120 + 240 = 360.
            const engine::Vector3 step = _distanceBetweenButtons * static_cast<float>(i);
            auto* copyRect = dynamic_cast<engine::RectTransform*>(&copy->transform());
            auto* templRect = dynamic_cast<engine::RectTransform*>(&templ->transform());
            if (copyRect != nullptr && templRect != nullptr)
                copyRect->anchoredPosition = templRect->anchoredPosition +
                                             engine::Vector2{step.x, step.y};
            else
                copy->transform().SetLocalPosition(templ->transform().localPosition() + step);
            copy->transform().SetLocalScale(engine::Vector3::One());
            copy->SetName(std::to_string(i + 1) + "CharThemeBtn");
            button = copy->GetComponent<CharacterThemeButton>();
            if (button == nullptr) continue;
            // The copy carries the template's listeners; it reports its presses once.
            button->RemoveOnPressListener();
            button->AddOnPressListener([this](int k) { ThemeButtonPressed(k); });
            _customButtons.push_back(button);
        }
        if (button == nullptr) continue;
        // Each outfit button reports its own outfit.
        button->SetColors({}, {}, i + 1);
        // Needed for reused buttons and copies alike: the loop at the top hid the listed buttons,
        // and the template that copies are made from is normally one of them.
        button->gameObject().SetActive(true);
    }
}

void UICharacterThemeShifter::UpdateUIForCharacter(CharacterType charType, int outfitIndex) {
    // Nothing is done for the remembered pair, so repeated refreshes neither mark the outfit as
    // seen again nor move the marker.
    if (charType == _cachedCharacter && outfitIndex == _activeTheme) return;
    _activeTheme = outfitIndex;
    _cachedCharacter = CharacterScreenManager::Instance().CurrentShowCharacter();
    PlayerInfo::Instance().ThemeSeen(_cachedCharacter, outfitIndex);
    SelectButton(outfitIndex);
}

// Copies the button's position rather than its local position, so the marker need not share a
// parent with the buttons. An index that has no button leaves the marker where it was.
void UICharacterThemeShifter::SelectButton(int index) {
    engine::GameObject* marker = _selectedMarker.Get();
    if (marker == nullptr) return;
    if (index == 0) {
        if (engine::GameObject* def = _defaultCharacterThemeButton.Get())
            marker->transform().SetPosition(def->transform().position());
        return;
    }
    // Outfits keep the order of the remembered list: outfit n is on button n - 1.
    const int slot = index - 1;
    if (slot >= 0 && slot < static_cast<int>(_customButtons.size()))
        marker->transform().SetPosition(
            _customButtons[static_cast<size_t>(slot)]->transform().position());
}

// ---------------------------------------------------------------- the buy / choose button

void CharacterScreenSelectButton::Reflect(engine::FieldList<CharacterScreenSelectButton>& f) {
    using B = CharacterScreenSelectButton;
    f("selectedLabel", &B::selectedLabel)("buyPriceLabel", &B::buyPriceLabel)(
        "buyKeySprite", &B::buyKeySprite)("buyCoinSprite", &B::buyCoinSprite)(
        "lockedSymbolProgress", &B::lockedSymbolProgress)("buy", &B::buy)("select", &B::select)(
        "lockedTheme", &B::lockedTheme)("lockedSymbol", &B::lockedSymbol);
}

// Looks up the collider that the colour states switch; while col is null those calls do nothing
// and colliderEnabled answers false.
void CharacterScreenSelectButton::InitButton() {
    _hasInited = true;
    col = GetComponent<engine::BoxCollider>();
}

bool CharacterScreenSelectButton::colliderEnabled() const {
    return col != nullptr && col->enabled();
}

// Changes which look is visible and nothing else; labels and collider come from the matching
// UpdateUIFor method. A state without a look is logged and leaves the visible one in place, though
// it is already stored as the active state.
void CharacterScreenSelectButton::SetButtonState(ButtonStates state) {
    _activeState = state;
    const engine::Ref<engine::GameObject>* shown = nullptr;
    switch (state) {
        case ButtonStates::buy:
            shown = &buy;
            break;
        case ButtonStates::select:
            shown = &select;
            break;
        case ButtonStates::lockedTheme:
            shown = &lockedTheme;
            break;
        case ButtonStates::lockedSymbol:
            shown = &lockedSymbol;
            break;
        default:
            GlobalInit::LogError("No handler for button state: " +
                                 std::to_string(static_cast<int>(state)));
            return;
    }
    // Compares the addresses of the members, so exactly one look matches even if some references
    // are empty.
    for (const auto* look : {&buy, &select, &lockedTheme, &lockedSymbol})
        SetShown(*look, look == shown);
}

void CharacterScreenSelectButton::OnClick() {
    if (_activeState == ButtonStates::buy) {
        PurchaseCharacter();
        return;
    }
    // Reached in every state other than buy. The locked states are not told apart here; their
    // update methods turn the collider off instead.
    CharacterScreenManager::Instance().SelectCharacter(currentlyShownModelType,
                                                       currentlyShownThemeIndex);
}

void CharacterScreenSelectButton::PurchaseCharacter() {
    CharacterScreenManager::Instance().PurchaseCharacter(
        CharacterScreenManager::CharacterPurchaseInitiator::characterScreen,
        currentlyShownModelType, currentlyShownThemeIndex, nullptr);
}

// The colour states differ in the collider alone: blue (already in use) and gray (locked) turn it
// off, green turns it on.
void CharacterScreenSelectButton::SetUIToBlueState() {
    if (col != nullptr) col->SetEnabled(false);
}

void CharacterScreenSelectButton::SetUIToGreenState() {
    if (col != nullptr) col->SetEnabled(true);
}

void CharacterScreenSelectButton::SetUIToGrayState() {
    if (col != nullptr) col->SetEnabled(false);
}

// The price type picks the icon: coins show the coin sprite and gems the one called buyKeySprite.
// Both are set on each call, so the icon of the card shown before does not linger.
void CharacterScreenSelectButton::UpdateUIForBuyState() {
    SetUIToGreenState();
    SetText(buyPriceLabel, std::to_string(unlockPrice));
    SetShown(buyCoinSprite, unlockType == PriceType::coins);
    SetShown(buyKeySprite, unlockType == PriceType::gems);
}

// Here unlockPrice is a number of symbols, not money: 12 collected with a price of 30 reads
// "12/30". The collected count is not capped, so 35 would read "35/30".
void CharacterScreenSelectButton::UpdateUIForLockedSymbolState() {
    SetUIToGrayState();
    const SymbolType s =
        PlayerInfo::Instance().GetSymbolByCTThemeIdx(currentlyShownModelType, currentlyShownThemeIndex);
    SetText(lockedSymbolProgress, std::to_string(PlayerInfo::Instance().GetCollectedSymbols(s)) +
                                      "/" + std::to_string(unlockPrice));
}

// This state has no text to fill in, so only the collider changes.
void CharacterScreenSelectButton::UpdateUIForLockedThemeState() {
    SetUIToGrayState();
}

void CharacterScreenSelectButton::UpdateUIForSelectState() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Both character and outfit must match: the played character in another outfit can still be
    // chosen.
    const bool inUse = p.currentCharacter() == static_cast<int>(currentlyShownModelType) &&
                       p.currentThemeIndex() == currentlyShownThemeIndex;
    if (inUse) {
        SetUIToBlueState();
        SetText(selectedLabel, Word("charscreen_selected", "selected"));
    } else {
        SetUIToGreenState();
        SetText(selectedLabel, Word("charscreen_select", "select"));
    }
}
