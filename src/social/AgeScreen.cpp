/*
 * Asks for the player's age on a two-digit keypad, stores the birth year worked out from it and
 * lets the start-up continue to the menu. Key taps change selectedYear and ageNum, and one refresh
 * then derives the state of the keys and of the OK button from them. Confirming stores the year,
 * opens the menu screen and fires the start-up hook, in that order. A separate year wheel steps
 * through a ring of year labels and reports the chosen one to the age screen.
 */
#include "social/AgeScreen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "ui/framework/UIScreenController.h"

namespace {

int CurrentYear() {
    // year_month_day is built from whole days, so the time of day is cut off first. Local time
    // makes the year change at the player's own midnight.
    auto days = std::chrono::floor<std::chrono::days>(engine::Wall().LocalNow());
    return static_cast<int>(std::chrono::year_month_day(days).year());
}

}  // namespace

void AgeScreen::Reflect(engine::FieldList<AgeScreen>& f) {
    ReflectBaseScreen(f);
    f("privacyobj", &AgeScreen::privacyobj)("OkBtn", &AgeScreen::OkBtn)(
        "NotOkBtn", &AgeScreen::NotOkBtn)("ageText", &AgeScreen::ageText)("InputAgeBtn",
                                                                          &AgeScreen::InputAgeBtn)(
        "InputAgeBtnNotImage", &AgeScreen::InputAgeBtnNotImage)("clearAgeNumBtn",
                                                                &AgeScreen::clearAgeNumBtn);
}

void AgeScreen::Awake() {
    // The entry is reset on every Awake, while the buttons are bound only on the first.
    ageNum = 0;
    selectedYear = 0;
    if (engine::Text* t = ageText.Get()) t->text.clear();
    if (!bound_) {
        bound_ = true;
        // A key's place in the list is its digit, so the list must run from 0 to 9 in order;
        // entries past the tenth get no handler.
        for (size_t i = 0; i < InputAgeBtn.size() && i < 10; ++i)
            BindButton(InputAgeBtn[i].Get(), "OnClickInputAgeBtn " + std::to_string(i),
                       [this, i] { OnClickInputAgeBtn(static_cast<int>(i)); });
        BindButton(clearAgeNumBtn.Get(), "OnClickClearAgeBtn", [this] { OnClickClearAgeBtn(); });
        BindButton("OkBtn", "OnClose", [this] { OnClose(); });
        BindButton("PrivacyBtn", "OnPrivacy", [this] { OnPrivacy(); });
    }
    UpdateInputAgeButtonEnable();
}

void AgeScreen::Show() {
    UIBaseScreen::Show();
    // With either button missing the method stops here, and the privacy panel keeps its state too.
    if (!OkBtn.Get() || !NotOkBtn.Get()) return;
    NotOkBtn->SetActive(true);
    OkBtn->SetActive(false);
    if (engine::GameObject* p = privacyobj.Get()) p->SetActive(false);
}

// Tapping 2 and then 5 gives 2, then 2 * 10 + 5 = 25, after which further digits are refused.
// Tapping 0 and then 5 gives 5 with one digit counted, since the zero left ageNum at 0 and the 5
// replaces it. The largest entry is therefore 99.
void AgeScreen::OnClickInputAgeBtn(int index) {
    if (ageNum > 1) return;
    if (ageNum == 0) {
        selectedYear = index;
    } else {
        selectedYear = selectedYear * 10 + index;
    }
    if (engine::Text* t = ageText.Get()) t->text = std::to_string(selectedYear);
    // A leading zero shows but does not count as a digit.
    if (!(ageNum == 0 && index == 0)) ++ageNum;
    UpdateInputAgeButtonEnable();
}

void AgeScreen::OnClickClearAgeBtn() {
    if (ageNum > 0) {
        --ageNum;
        // Integer division drops the last digit: 25 becomes 2, and clearing again leaves 0, which
        // the text shows as "0".
        selectedYear /= 10;
        if (engine::Text* t = ageText.Get()) t->text = std::to_string(selectedYear);
    }
    UpdateInputAgeButtonEnable();
}

void AgeScreen::UpdateInputAgeButtonEnable() {
    for (const auto& grey : InputAgeBtnNotImage)
        if (engine::GameObject* g = grey.Get()) g->SetActive(ageNum == 2);
    // Greyed keys do not take taps either.
    for (const auto& key : InputAgeBtn)
        if (engine::Button* b = key.Get()) b->interactable = ageNum < 2;
    // The two objects are complementary: the active OK button shows for any number but zero, and
    // its inactive twin takes its place otherwise.
    if (engine::GameObject* ok = OkBtn.Get()) ok->SetActive(selectedYear != 0);
    if (engine::GameObject* notOk = NotOkBtn.Get()) notOk->SetActive(selectedYear == 0);
}

void AgeScreen::OnClose() {
    // Reachable only while a number is entered; a stray call with none stores nothing.
    if (selectedYear == 0) return;
    // An entry of 20 made in 2024 stores 2004. What is kept is the year and not the age, so the
    // stored value stays valid as time passes.
    const int year = CurrentYear() - selectedYear;
    LocalDB::UpdateUserBornYear(year);
    GlobalInit::Log("AgeScreen: birth year stored");
    if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("FrontUI");
    // The start-up handed over to this screen instead of the menu stage; the stage goes on now.
    if (CoreServices::gameStartCamMove) CoreServices::gameStartCamMove();
    const bool adult = CurrentYear() - 1 - year >= 14;
    SorvoSdk::Instance().TrackEvent(adult ? "age_gate_Greater14" : "age_gate_Less13", "");
}

void AgeScreen::OnPrivacy() {
    if (engine::GameObject* p = privacyobj.Get()) p->SetActive(!p->activeSelf());
}

// ---------------------------------------------------------------- the year wheel

void AgeScrollView::Reflect(engine::FieldList<AgeScrollView>& f) {
    f("maxAge", &AgeScrollView::maxAge)("ageScreen", &AgeScrollView::ageScreen)(
        "yearTxt", &AgeScrollView::yearTxt);
}

// Builds the ring of labels. With a maxAge of 3 in 2024 it holds 2021, 2022, 2023, "--", 2024, and
// the wheel starts on "--", so one step up gives 2023 and one step down gives 2024.
void AgeScrollView::Start() {
    const int year = CurrentYear();
    // The two extra rows are "--" and the current year. A negative maxAge counts as 0, which keeps
    // both rows and their indices valid.
    const int count = std::max(0, maxAge) + 2;
    items_.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < maxAge; ++i)
        items_[static_cast<size_t>(i)].yearData = std::to_string(year - maxAge + i);
    items_[static_cast<size_t>(count - 2)].yearData = "--";
    items_[static_cast<size_t>(count - 1)].yearData = std::to_string(year);
    if (!bound_) {
        bound_ = true;
        auto bind = [this](std::string_view path, void (AgeScrollView::*op)()) {
            if (engine::Transform* t = transform().Find(path))
                if (auto* b = t->gameObject().GetComponent<engine::Button>())
                    b->onClick.AddListener([this, op] { (this->*op)(); });
        };
        bind("UpBtn", &AgeScrollView::OnUpAgeBtn);
        bind("DownBtn", &AgeScrollView::OnDownAgeBtn);
    }
    // Set directly and not through OnItemSelected, so the age screen is told nothing until the
    // player moves the wheel.
    curItemIdx = count - 2;
    LayOut();
}

void AgeScrollView::OnItemSelected(int itemIdx) {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    // Wraps in both directions. With five items, -1 becomes 4, while -5 becomes 5 and needs the
    // modulo below to land on 0. Stepping down from the last item returns to the first.
    if (itemIdx < 0) itemIdx = count - (-itemIdx % count);
    curItemIdx = itemIdx % count;
    if (AgeScreen* screen = ageScreen.Get())
        screen->UpdateSelectedItem(items_[static_cast<size_t>(curItemIdx)].yearData);
}

void AgeScrollView::OnUpAgeBtn() {
    OnItemSelected(curItemIdx - 1);
    LayOut();
}

void AgeScrollView::OnDownAgeBtn() {
    OnItemSelected(curItemIdx + 1);
    LayOut();
}

void AgeScrollView::LayOut() {
    engine::Text* t = yearTxt.Get();
    // Guards the time before Start has filled the list, when no index is valid.
    if (t == nullptr || curItemIdx < 0 || curItemIdx >= static_cast<int>(items_.size())) return;
    t->text = items_[static_cast<size_t>(curItemIdx)].yearData;
}
