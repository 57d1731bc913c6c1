// Further widgets of the character screen's kit for templates that hold them: a swipe
// recogniser, a strip of outfit buttons with its marker, and a buy/choose button with one look
// per state. They work on the card CharacterScreenManager shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "definitions/Characters.h"
#include "definitions/Goods.h"
#include "engine/Collider.h"
#include "engine/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "ui/framework/UIBaseScreen.h"

class CharacterModel;
class UIModelController;
namespace engine {
class AnimationClip;
}

// Records the direction of a horizontal drag beyond 45 units in one move; at the drag's end a
// recorded direction is handed to `onSwiped` (when set) and forgotten.
class SliderSelectCharacter : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    enum class SliderDirect { Right = 0, Left = 1, None = 2 };

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) {}
    void SliderAction() { IsSlider = false; }

    bool IsSlider = false;
    SliderDirect m_Dir = SliderDirect::None;
    std::function<void(SliderDirect)> onSwiped;
    static void Reflect(engine::FieldList<SliderSelectCharacter>&) {}
};

// A popup's posed figure: one character model under the model controller's tutorial-popup
// anchor, placed, turned and scaled for the popup, either holding a given clip or playing its
// idles.
class CharacterPopup : public UIBaseScreen {
public:
    static constexpr engine::Vector2 kDefaultOffset{35, 23};
    static constexpr engine::Vector3 kIdleRotation{50, 200, 0};
    static constexpr float kDepth = 50;

    void Init() override;
    void OnDisable() override;
    // A template with a "Window/Figure" slot shows the player's runner there (the current
    // character, idling) in the preview camera's band over the slot, on the window's colour;
    // hiding takes the figure and the band away.
    static constexpr std::string_view kFigureSlot = "Window/Figure";
    void Show() override;
    void Hide() override;
    // Places (on the first call) and dresses the figure as `character`. Without `posing` it
    // turns to kIdleRotation and plays its idles; posing, it turns to `rotationOffset` and
    // plays `pose`, added under the clip's name. Null when there is no model controller.
    CharacterModel* SetCharacter(CharacterType character,
                                 std::optional<engine::Vector2> offsetFromAnchor = {},
                                 std::optional<engine::Vector3> rotationOffset = {},
                                 float scale = 1, bool posing = false,
                                 const engine::AnimationClip* pose = nullptr);
    CharacterModel* characterModel() const { return characterModel_.Get(); }

    static void Reflect(engine::FieldList<CharacterPopup>& f) { ReflectBaseScreen(f); }

private:
    engine::Ref<CharacterModel> characterModel_;
    engine::Ref<UIModelController> uimodelController_;
};

// One outfit button: reports its index when pressed.
class CharacterThemeButton : public engine::Component {
public:
    void Awake() override;
    void AddOnPressListener(std::function<void(int)> handler);
    void RemoveOnPressListener() { _onPress = {}; }
    void ButtonPressed();
    void SetColors(engine::Color bgColor, engine::Color iconColor, int index);
    int index() const { return _index; }

    static void Reflect(engine::FieldList<CharacterThemeButton>& f);

private:
    int _index = 0;
    std::function<void(int)> _onPress;
    bool bound_ = false;
};

// The base outfit's button, up to three outfit buttons made from a template beside it, and a
// marker on the chosen one.
class UICharacterThemeShifter : public engine::Component {
public:
    static constexpr int MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    void Awake() override;
    void OnDisable() override;

    void AddOnChangeThemeListener(std::function<void(int)> handler);
    void RemoveOnChangeThemeListener() { _onThemeButtonPressed = {}; }
    void InitValues(CharacterType charType, int index);
    void MakeCustomThemesAvailable(const std::vector<CharacterTheme>& themes);
    void SelectButton(int index);
    void ThemeButtonPressed(int index);
    void UpdateUIForCharacter(CharacterType charType, int outfitIndex);

    const std::vector<CharacterThemeButton*>& customButtons() const { return _customButtons; }
    int activeTheme() const { return _activeTheme; }

    static void Reflect(engine::FieldList<UICharacterThemeShifter>& f);

    engine::Ref<engine::GameObject> _defaultCharacterThemeButton;
    engine::Ref<engine::GameObject> _customCharacterThemeButton;
    engine::Ref<engine::GameObject> _selectedMarker;

private:
    int _activeTheme = 0;
    CharacterType _cachedCharacter = CharacterType::None;
    std::vector<CharacterTheme> _currentCharacterThemes;
    std::vector<CharacterThemeButton*> _customButtons;
    engine::Vector3 _distanceBetweenButtons;
    std::function<void(int)> _onThemeButtonPressed;
    bool made_ = false;
};

// A buy / choose button with one look per state.
class CharacterScreenSelectButton : public engine::Component {
public:
    enum class ButtonStates { buy = 0, select = 1, lockedTheme = 2, lockedSymbol = 3, unselect = 4 };

    void InitButton();
    void ReloadButton() {}
    void OnClick();
    void PurchaseCharacter();
    void SetButtonState(ButtonStates state);
    ButtonStates state() const { return _activeState; }

    void SetUIToBlueState();
    void SetUIToGreenState();
    void SetUIToGrayState();
    void UpdateUIForBuyState();
    void UpdateUIForLockedSymbolState();
    void UpdateUIForLockedThemeState();
    void UpdateUIForSelectState();
    void ChangeButtonBgSprite(engine::Color) {}

    static void Reflect(engine::FieldList<CharacterScreenSelectButton>& f);

    engine::Ref<engine::Text> selectedLabel;
    engine::Ref<engine::Text> buyPriceLabel;
    engine::Ref<engine::GameObject> buyKeySprite;
    engine::Ref<engine::GameObject> buyCoinSprite;
    engine::Ref<engine::Text> lockedSymbolProgress;
    engine::Ref<engine::GameObject> buy;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::GameObject> lockedTheme;
    engine::Ref<engine::GameObject> lockedSymbol;

    CharacterType currentlyShownModelType = CharacterType::Tabbo;
    int currentlyShownThemeIndex = 0;
    int unlockPrice = 0;
    PriceType unlockType = PriceType::coins;
    bool colliderEnabled() const;

private:
    ButtonStates _activeState = ButtonStates::buy;
    bool _hasInited = false;
    engine::BoxCollider* col = nullptr;
};
