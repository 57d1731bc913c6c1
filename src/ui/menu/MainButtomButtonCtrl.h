// The bar of five tabs at the bottom of the main menu and of the screens it leads to: card
// opening (0), characters (1), home (2, the main menu), kitchen (3) and leaderboard (4).
//
// Selecting a tab plays the tab buttons' clips, moves the highlight bar, renames the label under
// the selected tab and pushes the tab's screen. Taps are dropped while a switch is under way
// (`isInMove`), which the opened screen clears 0.4 s of real time after it shows. The bar locks
// and unlocks tabs by tutorial step, raises the tab the tutorial points at above its masks and
// keeps the red points of the card and kitchen tabs. It hides when a screen that is none of its
// tabs' (the run, the results) is pushed; the main menu shows it again.
#pragma once

#include <array>
#include <string>

#include "engine/Animation.h"
#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class MainButtomButtonCtrl : public engine::Component {
public:
    static constexpr int kTabs = 5;
    static constexpr int kHome = 2;
    static constexpr int kKitchen = 3;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Restores the home tab's look (clip, icon scale, bar position, label) once per showing.
    void InitButtomButton();
    // Selects a tab: ignored for the selected one and during a switch.
    void OnClickButtonByIndex(int index);
    // Applies the tutorial step: locks, masks, the raised tab and the tutorial hand.
    void RefreshToturailStep();
    // At step 13, closes the tutorial hand on the home tab.
    void HideTutorialByStep(int tutorialStepType);
    void ResetBtnLanguage();
    bool HasBoxOpen() const;
    // The screen opened by a tab calls this 0.4 s of real time after it shows.
    void ClearMove() { isInMove = false; }
    // Hidden during runs; the main menu shows it.
    void SetShown(bool shown);

    static MainButtomButtonCtrl* instance() { return instance_.Get(); }
    // The screen each tab pushes.
    static const char* TabScreen(int index);
    // True while `index` is above the mask (raised by the tutorial).
    bool IsRaised(int index) const;
    // The bar's canvas sorting order of the highlight (2, or 7 in the tutorial cases).
    int barSortingOrder = 2;

    static void Reflect(engine::FieldList<MainButtomButtonCtrl>& f);

    // ---- editor-set ----
    std::vector<engine::Ref<engine::Animation>> btnAnis;   // the five tab buttons
    std::vector<engine::Ref<engine::Animation>> lineAnis;  // a line per tab
    engine::Ref<engine::Slider> scrollbar;                 // places the highlight bar
    std::vector<float> scrollBarVales;
    float barMoveSpeed = 4;
    engine::Ref<engine::Text> selectBtnText;
    std::vector<std::string> selectBtnTextKey;
    engine::Ref<engine::GameObject> toturailMask, toturailDinnerMask;
    engine::Ref<engine::GameObject> cardOpenLock, characterLock, cardOpenUnLock, characterUnLock,
        dinnerLock, rankLock, dinnerUnLock, rankUnLock;
    engine::Ref<engine::GameObject> DinnerRedPoint, DinnerCanEat, CardOpenRedPoint,
        CardOpenRedPoint_2, CardOpenFullRedPoint, CharacterRedPoint;
    engine::Ref<engine::GameObject> lightMove;
    engine::Ref<engine::Image> sliderFillImg;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color openBoxColor{1, 0.9f, 0.3f, 1};
    engine::Color blueFill{0.2f, 0.5f, 0.85f, 1};
    engine::Color yellowFill{0.98f, 0.78f, 0.2f, 1};

    // ---- state ----
    int curBtnIndex = 2;
    int preBtnIndex = 3;
    bool isLeftToRight = false;
    bool isInMove = false;
    bool hasInit = false;

private:
    // Opens tab `index`'s screen over a closed popup (the leaderboard tab is counted first);
    // false when the screen did not open.
    bool CheckShowScrenAndPop(int index);
    engine::Routine MoveScrollBar(int index, float toValue);
    void PlayTab(int tab, const char* btnClip, const char* lineClip, float iconScale);
    void SetLabel(int index);
    void SetBoxReadyLook(bool ready);
    void Raise(int index, bool raised);
    void ShowHand(int index);
    void CloseHand(int index);
    void RefreshRedPoints();

    std::array<bool, kTabs> raised_{};
    std::array<bool, kTabs> unopened_{};  // tabs whose screen failed to open when tapped
    engine::Event<const std::string&, bool>::Token openedToken_ = 0;
    bool listening_ = false;
    static engine::Ref<MainButtomButtonCtrl> instance_;
};
