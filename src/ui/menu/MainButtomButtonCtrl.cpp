/*
 * Runs the bottom tab bar: it turns a tap into a screen push, and only once that screen is on top
 * does it play the clips, move the label and slide the highlight. Two other paths work on the same
 * icons and colours: Update polls boxes and kitchen plates for the red points, and
 * RefreshToturailStep rebuilds locks, masks and the raised tab from the saved tutorial step.
 * curBtnIndex, isInMove and hasInit tie the paths together. The main menu shows the bar first,
 * then calls InitButtomButton, sets curBtnIndex and refreshes the tutorial step. A slide sets
 * isInMove but does not clear it; ClearMove or hiding the bar does.
 */
#include "ui/menu/MainButtomButtonCtrl.h"

#include <algorithm>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "kitchen/KitchenPlates.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterCamera.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIAnalytics.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuRedPoints.h"

engine::Ref<MainButtomButtonCtrl> MainButtomButtonCtrl::instance_;

namespace {

// The position in this table is the tab index, so its order has to agree with kHome, kKitchen and
// the order of btnAnis. RefreshToturailStep compares the top screen with the same names written
// out, so a renamed screen must change there too.
constexpr const char* kTabScreens[MainButtomButtonCtrl::kTabs] = {
    "CardOpenScreen", "CharacterScreen", "FrontUI", "DinnerScreen", "LeaderboardPopup"};

// Without a controller the name is empty and matches no tab, so the tutorial code takes its
// branches for being on some other screen.
std::string TopName() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    return c ? c->GetTopScreenName() : std::string();
}

bool IsTabScreen(std::string_view name) {
    return std::find(std::begin(kTabScreens), std::end(kTabScreens), name) != std::end(kTabScreens);
}

void SetShownIf(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// An unlock icon is switched with its first child.
void SetUnlock(const engine::Ref<engine::GameObject>& go, bool on) {
    engine::GameObject* g = go.Get();
    if (g == nullptr) return;
    g->SetActive(on);
    if (!g->transform().children().empty())
        g->transform().children().front()->gameObject().SetActive(on);
}

}  // namespace

const char* MainButtomButtonCtrl::TabScreen(int index) {
    return index >= 0 && index < kTabs ? kTabScreens[index] : "";
}

void MainButtomButtonCtrl::Reflect(engine::FieldList<MainButtomButtonCtrl>& f) {
    using C = MainButtomButtonCtrl;
    f("btnAnis", &C::btnAnis)("lineAnis", &C::lineAnis)("scrollbar", &C::scrollbar)(
        "scrollBarVales", &C::scrollBarVales)("barMoveSpeed", &C::barMoveSpeed)(
        "selectBtnText", &C::selectBtnText)("selectBtnTextKey", &C::selectBtnTextKey)(
        "toturailMask", &C::toturailMask)("toturailDinnerMask", &C::toturailDinnerMask)(
        "cardOpenLock", &C::cardOpenLock)("characterLock", &C::characterLock)(
        "cardOpenUnLock", &C::cardOpenUnLock)("characterUnLock", &C::characterUnLock)(
        "dinnerLock", &C::dinnerLock)("rankLock", &C::rankLock)("dinnerUnLock", &C::dinnerUnLock)(
        "rankUnLock", &C::rankUnLock)("DinnerRedPoint", &C::DinnerRedPoint)(
        "DinnerCanEat", &C::DinnerCanEat)("CardOpenRedPoint", &C::CardOpenRedPoint)(
        "CardOpenRedPoint_2", &C::CardOpenRedPoint_2)("CardOpenFullRedPoint",
                                                      &C::CardOpenFullRedPoint)(
        "CharacterRedPoint", &C::CharacterRedPoint)("lightMove", &C::lightMove)(
        "sliderFillImg", &C::sliderFillImg)("normalColor", &C::normalColor)(
        "openBoxColor", &C::openBoxColor)("blueFill", &C::blueFill)("yellowFill", &C::yellowFill)(
        "curBtnIndex", &C::curBtnIndex);
}

void MainButtomButtonCtrl::Awake() {
    // The first bar to wake stays the shared instance. listening_ keeps a repeated Awake from
    // adding the click and screen listeners a second time, which would handle each tap twice.
    if (!instance_) instance_ = engine::Ref<MainButtomButtonCtrl>(this);
    if (listening_) return;
    listening_ = true;
    // Each tab button selects its tab.
    for (size_t i = 0; i < btnAnis.size() && i < kTabs; ++i)
        if (engine::Animation* a = btnAnis[i].Get())
            if (auto* b = a->gameObject().GetComponent<engine::Button>()) {
                engine::Ref<MainButtomButtonCtrl> me(this);
                const int index = static_cast<int>(i);
                // The index is captured by value, and the bar is looked up through its Ref at the
                // time of the click, so a Ref that has become empty ends the click quietly.
                b->onClick.AddListener([me, index] {
                    if (MainButtomButtonCtrl* bar = me.Get()) bar->OnClickButtonByIndex(index);
                });
            }
    // A screen that is none of the tabs' (the run, the results) puts the bar away until the
    // main menu shows it again.
    engine::Ref<MainButtomButtonCtrl> self(this);
    openedToken_ =
        UIScreenController::OnScreenOpened.Add([self](const std::string& name, bool isPopup) {
            MainButtomButtonCtrl* bar = self.Get();
            if (bar == nullptr || isPopup || IsTabScreen(name)) return;
            bar->SetShown(false);
        });
}

void MainButtomButtonCtrl::OnDestroy() {
    // The token means something only after Awake has subscribed, hence the test on listening_. The
    // shared instance is cleared only by the bar that holds it, so destroying a second bar leaves
    // the first one registered.
    if (listening_) UIScreenController::OnScreenOpened.Remove(openedToken_);
    listening_ = false;
    if (instance_.Get() == this) instance_ = {};
}

void MainButtomButtonCtrl::SetShown(bool shown) {
    if (!shown) {
        // Dropping hasInit makes the next InitButtomButton restore the home look in full. Dropping
        // isInMove matters when the bar is hidden in the middle of a switch: left set, it would
        // make the bar ignore taps when it comes back.
        hasInit = false;
        isInMove = false;
    }
    gameObject().SetActive(shown);
}

bool MainButtomButtonCtrl::HasBoxOpen() const {
    return PlayerInfo::Instance().HasBoxOpen();
}

void MainButtomButtonCtrl::InitButtomButton() {
    if (hasInit) return;
    RefreshRedPoints();
    // This overrides what RefreshRedPoints has just decided for the same icon, so a dish ready to
    // eat shows only from Update's next refresh on.
    SetShownIf(DinnerCanEat, false);
    SetShownIf(lightMove, false);
    SetShownIf(CardOpenRedPoint, HasBoxOpen());
    hasInit = true;
    // Only the home tab and the highlight are restored here, and the highlight jumps instead of
    // sliding. curBtnIndex is left to the caller; MainScreen::ShowBottomBar sets it right
    // afterwards.
    PlayTab(kHome, "UIMenuBtn_Start", nullptr, 2);
    if (engine::Slider* s = scrollbar.Get())
        if (scrollBarVales.size() > kHome) s->SetValue(scrollBarVales[kHome]);
    SetLabel(kHome);
}

void MainButtomButtonCtrl::ResetBtnLanguage() {
    SetLabel(curBtnIndex);
}

void MainButtomButtonCtrl::SetLabel(int index) {
    engine::Text* t = selectBtnText.Get();
    if (t == nullptr || index < 0 || index >= static_cast<int>(selectBtnTextKey.size())) return;
    // With a LanguageLocal on the label the key is stored there as well as applied; otherwise the
    // text is looked up once and written directly, and ResetBtnLanguage has to be called to renew
    // it.
    if (auto* local = t->gameObject().GetComponent<LanguageLocal>()) {
        local->languageKey = selectBtnTextKey[static_cast<size_t>(index)];
        local->ReplaceText(local->languageKey, {});
    } else if (LanguageManager* lm = LanguageManager::Instance()) {
        t->text = lm->GetLanguageStringByCountry("", selectBtnTextKey[static_cast<size_t>(index)]);
    }
    // The label sits under the selected tab.
    if (static_cast<size_t>(index) < btnAnis.size())
        if (engine::Animation* a = btnAnis[static_cast<size_t>(index)].Get()) {
            engine::Vector3 p = t->transform().position();
            // Only x follows the tab; the label keeps its own height and depth.
            p.x = a->transform().position().x;
            t->transform().SetPosition(p);
        }
}

void MainButtomButtonCtrl::PlayTab(int tab, const char* btnClip, const char* lineClip,
                                   float iconScale) {
    // The two clips are independent and either may be null. A tab missing from btnAnis or lineAnis
    // just skips that part, so shorter editor lists are tolerated.
    if (tab < 0 || tab >= kTabs) return;
    if (static_cast<size_t>(tab) < btnAnis.size())
        if (engine::Animation* a = btnAnis[static_cast<size_t>(tab)].Get()) {
            if (btnClip != nullptr) {
                if (engine::AnimationState* st = a->GetState(btnClip)) st->speed = 1.2f;
                a->Play(btnClip);
            }
            // The scale goes to the button's first child and only along x: a selected tab's icon
            // gets (2, 1, 1) and the others (1, 1, 1). The child order in the scene therefore
            // matters.
            if (!a->transform().children().empty())
                a->transform().children().front()->SetLocalScale({iconScale, 1, 1});
        }
    if (lineClip != nullptr && static_cast<size_t>(tab) < lineAnis.size())
        if (engine::Animation* l = lineAnis[static_cast<size_t>(tab)].Get()) l->Play(lineClip);
}

// This does not look at the selected tab itself. Callers pass true only while tab 0 is selected
// and a box is open.
void MainButtomButtonCtrl::SetBoxReadyLook(bool ready) {
    if (engine::Image* fill = sliderFillImg.Get()) fill->color = ready ? yellowFill : blueFill;
    SetShownIf(lightMove, ready);
    if (engine::Text* t = selectBtnText.Get()) t->color = ready ? openBoxColor : normalColor;
}

bool MainButtomButtonCtrl::CheckShowScrenAndPop(int index) {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr || index < 0 || index >= kTabs) return false;
    // Sent before the push, so the tap counts even when the leaderboard then fails to open.
    if (index == 4) ui::SendEvent("Main_LeaderboardBtn_Click");
    c->ClosePopup();
    c->PushScreen(kTabScreens[index]);
    // Success is read back from the top screen's name, so this relies on PushScreen having put the
    // screen on top by the time it returns. On failure the popup has already been closed.
    return c->GetTopScreenName() == kTabScreens[index];
}

void MainButtomButtonCtrl::OnClickButtonByIndex(int index) {
    // The range test guards the lookups below, which use index in kTabScreens and unopened_
    // without another check.
    if (index < 0 || index >= kTabs || index == curBtnIndex || isInMove) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    // If the push then fails while tab 0 stays selected with a box open, Update's next refresh
    // brings the ready look back.
    SetBoxReadyLook(false);
    // Read before the push, because showing the main menu runs MainScreen::ShowBottomBar, which
    // sets curBtnIndex to kHome. Read afterwards, a move from kitchen to home could look like 2 to
    // 2 and lose its direction and clips.
    const int p = curBtnIndex;
    // The tab's screen first: a tab whose screen cannot open keeps the bar where it was (an
    // isInMove left set by a screen that never shows would lock the bar for good).
    if (!CheckShowScrenAndPop(index)) {
        GlobalInit::LogError(std::string("MainButtomButtonCtrl: the tab's screen ") +
                             kTabScreens[index] + " did not open");
        // The tutorial no longer holds the player at that tab.
        unopened_[static_cast<size_t>(index)] = true;
        // Refreshing now lifts the mask at once for a player held at step 14, 15 or 16. The flag
        // set above is not reset anywhere in this class, so it lasts as long as the bar does.
        RefreshToturailStep();
        return;
    }
    preBtnIndex = p;
    curBtnIndex = index;
    isLeftToRight = p < index;
    const int lo = std::min(p, index), hi = std::max(p, index);
    for (int t = lo; t <= hi; ++t) {
        const float scale = t == index ? 2.0f : 1.0f;
        if (isLeftToRight) {
            if (t == p)
                PlayTab(t, "btn_RightOut", "btn_leftOut", scale);
            else if (t == index)
                PlayTab(t, "btn_leftIn", nullptr, scale);
            else
                PlayTab(t, "btn_leftIn_2", "btn_leftOut", scale);
        } else {
            if (t == index)
                PlayTab(t, "btn_RightIn", "btn_RightOut", scale);
            else if (t == p)
                PlayTab(t, "btn_leftOut", nullptr, scale);
            else
                PlayTab(t, "btn_RightIn_2", "btn_RightOut", scale);
        }
    }
    SetLabel(index);
    // Tab 0 without an open box needs no branch, since SetBoxReadyLook(false) above has already
    // given the label its normal colour. With an open box only the label changes now; the fill and
    // the light wait until the highlight arrives.
    if (index != 0) {
        if (engine::Text* t = selectBtnText.Get()) t->color = normalColor;
    } else if (HasBoxOpen()) {
        if (engine::Text* t = selectBtnText.Get()) t->color = openBoxColor;
    }
    // The camera clip depends on the side the player comes from: leftToMain from tabs 0 and 1,
    // rightToMain from tabs 3 and 4. A clip the camera lacks is skipped.
    if (index == kHome)
        if (CharacterCamera* cam = CharacterCamera::Instance())
            if (engine::Animation* a = cam->Animation())
                if (a->GetState(isLeftToRight ? "leftToMain" : "rightToMain") != nullptr)
                    a->Play(isLeftToRight ? "leftToMain" : "rightToMain");
    const float to = static_cast<size_t>(index) < scrollBarVales.size()
                         ? scrollBarVales[static_cast<size_t>(index)]
                         : 0.0f;
    StartRoutine(MoveScrollBar(index, to));
    // This has to follow the push, because masks, hand and sorting order are chosen by the screen
    // now on top.
    RefreshToturailStep();
}

// The slide takes 1 / barMoveSpeed seconds, 0.25 at the default of 4, which is shorter than the
// 0.4 s after which the opened screen calls ClearMove. A much lower speed would let taps in while
// the highlight is still moving.
engine::Routine MainButtomButtonCtrl::MoveScrollBar(int index, float toValue) {
    isInMove = true;
    float factor = 0;
    engine::Slider* s = scrollbar.Get();
    const float from = s ? s->GetValue() : 0.0f;
    while (factor < 1) {
        // The floor of 0.01 lets the loop end even with a speed of zero or less, and the cap at 1
        // makes the last step land exactly on toValue.
        factor = std::min(1.0f, factor + engine::Time::deltaTime() * std::max(0.01f, barMoveSpeed));
        // The slider is fetched again each frame because it may be gone after a wait. The curve
        // eases in and out: at factor 0.25 the bar has covered about 0.16 of the way, at 0.5
        // exactly half.
        if (engine::Slider* sl = scrollbar.Get())
            sl->SetValue(from + (toValue - from) * (factor * factor * (3 - 2 * factor)));
        co_await engine::NextFrame();
    }
    if (index == 0 && HasBoxOpen()) SetBoxReadyLook(true);
}

void MainButtomButtonCtrl::RefreshRedPoints() {
    // The kitchen tab: a dish waiting uncovered on a plate, else a dish that could be cooked.
    const bool canEat =
        kitchen::Kitchen::Status(kitchen::Plate::Normal).state == PlateState::Open ||
        kitchen::Kitchen::Status(kitchen::Plate::Gold).state == PlateState::Open;
    SetShownIf(DinnerCanEat, canEat);
    // The two kitchen icons exclude each other, with eating taking precedence. Only the normal
    // plate has to be free for the cooking point; a busy gold plate does not hide it.
    SetShownIf(DinnerRedPoint, !canEat && !kitchen::Kitchen::IsBusy(kitchen::Plate::Normal) &&
                                   LocalDB::IsHasAnyFoodToCook());
    SetShownIf(CardOpenRedPoint, HasBoxOpen());
    int filled = 0;
    PlayerInfo& player = PlayerInfo::Instance();
    for (int i = 0; i < 4; ++i)
        if (player.GetBoxState(i) != BoxOpenState::NO_Card) ++filled;
    // Of the four box slots, one to three filled show one point, four show the full one and none
    // shows neither. CardOpenRedPoint is decided separately and can be on beside either.
    SetShownIf(CardOpenRedPoint_2, filled >= 1 && filled <= 3);
    SetShownIf(CardOpenFullRedPoint, filled == 4);
}

void MainButtomButtonCtrl::Update() {
    // A subscriber's boxes move on by themselves: a finished countdown readies its box and the
    // queued one starts.
    if (LocalDB::getAppStartServiceTime && LocalDB::subscribed)
        PlayerInfo::Instance().CheckVipOpenBoxAuto();
    // The subscriber check above runs every frame; the polling below runs on every 30th, about
    // twice a second at 60 frames per second.
    if (engine::Time::frameCount() % 30 != 0) return;
    RefreshRedPoints();
    // The character tab's point follows a character or skill that became affordable meanwhile.
    if (MainScreen* menu = MainScreen::instance())
        if (auto* points = menu->GetComponent<MenuRedPoints>()) points->InitCharModelRepPointData();
    // Skipped during a switch so that the ready look does not appear before the highlight has
    // reached tab 0.
    if (!isInMove) SetBoxReadyLook(HasBoxOpen() && curBtnIndex == 0);
}

bool MainButtomButtonCtrl::IsRaised(int index) const {
    return index >= 0 && index < kTabs && raised_[static_cast<size_t>(index)];
}

void MainButtomButtonCtrl::Raise(int index, bool raised) {
    if (index < 0 || index >= kTabs || static_cast<size_t>(index) >= btnAnis.size()) return;
    engine::Animation* a = btnAnis[static_cast<size_t>(index)].Get();
    if (a == nullptr) return;
    engine::GameObject& go = a->gameObject();
    auto* canvas = go.GetComponent<engine::Canvas>();
    if (raised) {
        // Drawn and hit above the tutorial masks.
        if (canvas == nullptr) canvas = go.AddComponent<engine::Canvas>();
        // Lowering disables the canvas but leaves it on the button, so a tab raised again finds
        // the old one and has to switch it back on.
        canvas->SetEnabled(true);
        canvas->overrideSorting = true;
        canvas->sortingOrder = 18;
    } else if (canvas != nullptr) {
        // Lowered: the tab draws with the bar again.
        canvas->overrideSorting = false;
        canvas->SetEnabled(false);
    }
    // Set only after the button was found, so the flag matches what was done to the canvas.
    // RefreshToturailStep relies on it to know which tabs to lower.
    raised_[static_cast<size_t>(index)] = raised;
}

void MainButtomButtonCtrl::ShowHand(int index) {
    // A negative index turns into a huge value in the cast and is rejected by the same test.
    if (static_cast<size_t>(index) >= btnAnis.size()) return;
    engine::Animation* a = btnAnis[static_cast<size_t>(index)].Get();
    if (a == nullptr) return;
    // The tabs sit at the bottom edge: the hand points down at the tab from above.
    if (ScreenServices::showTutorialHand)
        ScreenServices::showTutorialHand(a->transform().position(), "Dir_down", &a->gameObject());
}

void MainButtomButtonCtrl::CloseHand(int index) {
    if (static_cast<size_t>(index) >= btnAnis.size()) return;
    engine::Animation* a = btnAnis[static_cast<size_t>(index)].Get();
    if (ScreenServices::closeTutorialHand)
        ScreenServices::closeTutorialHand(a ? &a->gameObject() : nullptr);
}

void MainButtomButtonCtrl::HideTutorialByStep(int tutorialStepType) {
    // Both the caller's step and the saved one must be 13, so a call for another step, or one made
    // after the tutorial has moved on, leaves the hand alone.
    if (tutorialStepType == 13 && LocalDB::GetTutorialStep() == 13) CloseHand(kHome);
}

void MainButtomButtonCtrl::RefreshToturailStep() {
    const int s = LocalDB::GetTutorialStep();
    const std::string top = TopName();
    if (!HasBoxOpen()) SetBoxReadyLook(false);
    // Masks, sorting order and raised tabs go back to their defaults before the step is applied,
    // so repeated calls do not pile up. The hand is not part of this reset; the branches below
    // close it where needed.
    SetShownIf(toturailMask, false);
    SetShownIf(toturailDinnerMask, false);
    barSortingOrder = 2;
    for (int i = 0; i < kTabs; ++i)
        if (raised_[static_cast<size_t>(i)]) Raise(i, false);
    // Each lock and its unlock icon use opposite tests on a whole number, so exactly one of the
    // two is on: the card tab is locked at step 13 and unlocked at step 14.
    SetShownIf(cardOpenLock, s < 14);
    SetShownIf(characterLock, s < 16);
    SetUnlock(cardOpenUnLock, s > 13);
    SetUnlock(characterUnLock, s > 15);
    SetShownIf(dinnerLock, s < 1);
    SetUnlock(dinnerUnLock, s >= 1);
    SetShownIf(rankLock, s < 18);
    SetUnlock(rankUnLock, s > 17);
    if (s < 1) return;
    if (s >= 2 && s <= 12) {
        // The kitchen phase: everything but the kitchen tab under the mask on the menu.
        SetShownIf(toturailMask, top == "FrontUI");
        Raise(kKitchen, true);
        if (top == "FrontUI") {
            ShowHand(kKitchen);
        } else {
            CloseHand(kKitchen);
            barSortingOrder = 7;
        }
    }
    if (s < 13) {
        // At step 2 on the menu only toturailMask is up; from step 3 to 12 this one joins it
        // there. In the kitchen it is the only mask of the two, and at step 1 neither shows.
        SetShownIf(toturailDinnerMask, s > 2);
    } else if (s == 13) {
        SetShownIf(toturailDinnerMask, true);
        Raise(kHome, true);
        if (top == "FrontUI") {
            barSortingOrder = 7;
            CloseHand(kHome);
        } else if (top == "DinnerScreen") {
            // The kitchen's level-up tip ended its tutorial: the kitchen points at its own close
            // button (a hand on the home tab would sit on the kitchen's cook button).
            barSortingOrder = 7;
            CloseHand(kHome);
        } else {
            engine::Ref<MainButtomButtonCtrl> self(this);
            DelayInvoke::delayDo(
                [self] {
                    if (MainButtomButtonCtrl* bar = self.Get()) bar->ShowHand(kHome);
                },
                0.2f, true);
        }
    }
    // A step that sends the player to a tab whose screen did not open puts up no mask any
    // more: the player would be held on the menu with the start button covered.
    if ((s == 14 || s == 15) && unopened_[0]) return CloseHand(0);
    // Leaving here keeps the masks off and the tabs lowered as reset above, while the locks are
    // already up to date. These exits must stay ahead of the blocks below, which would put the
    // mask up again.
    if (s == 16 && unopened_[1]) return CloseHand(1);
    if (s == 14 || s == 15) {
        const bool onCards = top == "CardOpenScreen";
        // Exactly one mask is up in these two steps: toturailDinnerMask on the card screen,
        // toturailMask everywhere else. Tab 0 is raised in both cases.
        SetShownIf(toturailMask, !onCards);
        SetShownIf(toturailDinnerMask, onCards);
        Raise(0, true);
        if (onCards) {
            CloseHand(0);
            barSortingOrder = 7;
        } else {
            ShowHand(0);
        }
    }
    if (s == 16) {
        SetShownIf(toturailMask, true);
        Raise(1, true);
        if (top == "CharacterScreen")
            barSortingOrder = 7;
        else
            ShowHand(1);
    }
    // Step 16 does not close the hand on the character screen; it is closed here, once step 17 is
    // reached there.
    if (s == 17 && top == "CharacterScreen") CloseHand(1);
}
