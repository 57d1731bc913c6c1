#include "ui/menu/StartCitySelector.h"

#include <string>

#include "character/Runner.h"
#include "character/view/CharacterRendering.h"
#include "core/DelayInvoke.h"
#include "core/LanguageManager.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MedalStrip.h"

namespace {
// Shown only while the chosen city is open (a run cannot start from a locked city).
constexpr const char* kStartSceneNeedHide[] = {"GoBtn", "Mid"};
// Hidden while a new city is celebrated.
constexpr const char* kForceSceneNeedHide[] = {"Mid", "Best", "Arrows", "MedalBtn", "GoBtn"};

void SetActive(engine::GameObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}
}  // namespace

const char* StartCitySelector::LockKey(int city) {
    switch (city) {
        case 2: return "city_lock_west";
        case 3: return "city_lock_venice";
        case 4: return "city_lock_relic";
        case 5: return "COMING_SOON";
        default: return nullptr;
    }
}


engine::GameObject* StartCitySelector::Child(const char* path) const {
    engine::Transform* t = const_cast<StartCitySelector*>(this)->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void StartCitySelector::SetForceScene(int val) {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    s->SetStartScene(val);
    s->SetShowPlace(true);
    s->ResetScene();
}

void StartCitySelector::CheckStartScreenUnlock() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    // Development: the debug start city stays whatever the level (see StartScenesCtl).
    if (engine::Settings::GetBool("debugOverlay", false) &&
        !engine::Settings::GetString("debugStartCity", "").empty())
        return;
    const int p = s->StartScene();
    const int level = XGlobal::GetPlayerCurLevel();
    if ((p == 2 || p == 3 || p == 4) && level >= StartScenesCtl::UnlockLevelOf(p))
        SetForceScene(p);
    else
        SetForceScene(0);
}

void StartCitySelector::ChangeSceneLeft() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    if (s->ChangeSceneLast()) s->SetShowPlace(false);
    freshChangeSceneBtn();
    if (MedalStrip* m = gameObject().GetComponent<MedalStrip>()) m->CheckGetMedalUI();
}

void StartCitySelector::ChangeSceneRight() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    if (s->ChangeSceneNext()) s->SetShowPlace(false);
    freshChangeSceneBtn();
    if (MedalStrip* m = gameObject().GetComponent<MedalStrip>()) m->CheckGetMedalUI();
    Self::PlayerPrefsSelfSelf::SetInt("ScreenArrowRedPoint", 1);
    SetActive(Child("Arrows/ScreenArrowRedPoint"), false);
}

void StartCitySelector::freshChangeSceneBtn() {
    forceToNewScreen = false;
    StartScenesCtl* s = StartScenesCtl::Instance();
    engine::GameObject* last = Child("Arrows/last");
    engine::GameObject* next = Child("Arrows/next");
    if (s == nullptr || LocalDB::GetTutorialStep() < 18) {
        SetActive(last, false);
        SetActive(next, false);
        return;
    }
    // A city the player's level has just opened is celebrated once (the first of them).
    const int level = XGlobal::GetPlayerCurLevel();
    const int opened = StartScenesCtl::NewlyOpenedCity(level, &StartScenesCtl::UnlockLevelOf);
    if (opened >= 0) {
        forceToNewScreen = true;
        s->CelebrateUnlock(opened);  // writes its key, makes it the start city, greys the stage
    }
    // The figure stands a step away from its place on the side it came from and walks back
    // with the stage's slide.
    const int c = s->StartScene();
    const int q = s->GetLastScene();
    if (q != -1 && q != c && !s->Celebrating())
        if (IRunner* r = IRunner::Current())
            if (engine::Transform* f = r->RunnerTransform().Find("CharacterModel")) {
                const float step = c > q ? -20.0f : c < q ? 20.0f : 0.0f;
                const engine::Vector3 p = f->localPosition();
                CharacterRendering::SetCharLocalPosition(
                    {p.x, p.y, StartScenesCtl::FigureRestZ() + step});
            }
    const bool open = s->GetCurLevelLock();
    MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance();
    if (forceToNewScreen) {
        for (const char* path : kStartSceneNeedHide) SetActive(Child(path), false);
        for (const char* path : kForceSceneNeedHide) SetActive(Child(path), false);
    } else {
        for (const char* path : kForceSceneNeedHide) SetActive(Child(path), true);
        for (const char* path : kStartSceneNeedHide) SetActive(Child(path), open);
        SetActive(last, c != 0);
        SetActive(next, c != 5);
    }
    // The tab bar is away while a new city is celebrated and while the city is locked.
    if (bar != nullptr) bar->gameObject().SetActive(open && !forceToNewScreen);
    // The lock panel over a city the level has not opened.
    SetActive(Child("CityLock"), !open);
    SetActive(Child("CityLock/Bg"), !open);
    SetActive(Child("CityLock/Caption"), !open);
    SetActive(Child("CityLock/CookBtn"), !open && c != 5);
    SetActive(Child("CityLock/LockWest"), !open && c == 2);
    SetActive(Child("CityLock/LockVenice"), !open && c == 3);
    SetActive(Child("CityLock/LockRelic"), !open && c == 4);
    SetActive(Child("CityLock/LockComingSoon"), !open && c == 5);
    if (engine::GameObject* caption = Child("CityLock/Caption"))
        if (auto* local = caption->GetComponent<LanguageLocal>()) {
            if (c == 2 || c == 3 || c == 4)
                local->ReplaceText(LockKey(c), c == 2 ? "5" : c == 3 ? "10" : "15");
            else if (c == 5)
                local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(), "COMING_SOON", "", "");
        }
    std::string caption;
    if (engine::GameObject* o = Child("CityLock/Caption"))
        if (auto* t = o->GetComponent<engine::Text>()) caption = t->text;
    OnRefreshed.Invoke(c, open, open ? std::string() : caption);
}
