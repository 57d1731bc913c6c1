#include "run/tutorial/Tutorial.h"

#include <algorithm>

#include "character/Character.h"
#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/XGlobal.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Enum.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

namespace {

// The swipes the controls produce; a pause waiting for any other would never end.
bool Reachable(SwipeDir d) {
    return d == SwipeDir::Up || d == SwipeDir::Down || d == SwipeDir::Left || d == SwipeDir::Right;
}

// Scripted runs on a cleared track place the obstacles they mean to meet: the tutorial's zones
// take no contacts there either, so such a run is not held at a zone.
bool TrackCleared() {
    return engine::Settings::GetBool("clearTrack", false);
}

// The zone's name as its template names it (a piece's parts are copies: "Name(Clone)").
std::string ZoneName(const engine::GameObject& go) {
    std::string name(go.name());
    constexpr std::string_view kClone = "(Clone)";
    if (name.size() >= kClone.size() && name.ends_with(kClone))
        name.resize(name.size() - kClone.size());
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

}  // namespace

void Tutorial::Reflect(engine::FieldList<Tutorial>& f) {
    f("displayText", &Tutorial::displayText)("text", &Tutorial::text)(
        "displayMesh", &Tutorial::displayMesh)("meshDir", &Tutorial::meshDir)(
        "time", &Tutorial::time)("nextCanCtl", &Tutorial::nextCanCtl)(
        "needOutCtl", &Tutorial::needOutCtl)("needPause", &Tutorial::needPause)(
        "needSwipeDir", &Tutorial::needSwipeDir)("allowHelmet", &Tutorial::allowHelmet)(
        "endTutorial", &Tutorial::endTutorial);
}

void Tutorial::Start() {
    hasInited_ = Game::Instance() != nullptr;
}

void Tutorial::Update() {
    if (!hasInited_) hasInited_ = Game::Instance() != nullptr;
    // Once the tutorial is done the zones have nothing more to show.
    if (PlayerInfo::Instance().tutorialCompleted()) SetEnabled(false);
}

void Tutorial::OnDestroy() {
    // A zone that goes while it holds the run holds nothing any more.
    if (waiting_) waitingFor_ = SwipeDir::None;
}

SwipeDir Tutorial::WaitingFor() {
    // A new run clears the controller's hold; a zone's wait without it waits for nothing.
    return Game::InTutorialPause ? waitingFor_ : SwipeDir::None;
}

void Tutorial::OnTriggerExit(engine::Collider& other) {
    ZoneStep(other.gameObject());
}

std::string Tutorial::HintText() const {
    if (LanguageManager* m = LanguageManager::Instance())
        if (m->languageLocalDict.find(text) != m->languageLocalDict.end())
            return m->GetLanguageStringByCountry("", text);
    return text;
}

void Tutorial::ZoneStep(const engine::GameObject& leaving) {
    if (TrackCleared()) return;
    // The runner's body alone counts; a runner on its way back to a checkpoint passes no zone.
    if (leaving.name() != "Character") return;
    if (auto* c = dynamic_cast<Character*>(IRunner::Current()); c != nullptr && c->stopColliding)
        return;
    Game* game = Game::Instance();
    OnNotice.Invoke(
        TutorialNotice{TutorialNotice::Kind::Zone, ZoneName(gameObject()), needSwipeDir});
    if (displayText && TutorialHooks::queueMessage) TutorialHooks::queueMessage(HintText());
    if (displayMesh) {
        StopArrow();
        arrowRoutine_ = StartRoutine(ArrowDisplay());
    }
    TutorialHooks::helmetAllowed = allowHelmet;
    if (endTutorial) {
        Self::PlayerPrefsSelfSelf::SetInt("IsNewPlayerStatus", 1);
        XGlobal::AllowBonusTrack = true;
        if (TrackController* t = TrackController::Instance()) t->IsRunningOnTutorialTrack(false);
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.tutorialCompleted(true);
        // The menu's board guide is due once the first run has taught the moves.
        if (!profile.hasShownHoverboardPopup()) profile.shouldShowHoverboardPopup(true);
        LocalDB::UpdateTutorialStep(2);
        OnNotice.Invoke(TutorialNotice{TutorialNotice::Kind::Completed, ZoneName(gameObject()),
                                       SwipeDir::None});
    }
    if (needPause) {
        if (!Reachable(needSwipeDir)) {
            // No swipe of the controls could ever end such a pause: the run goes on.
            if (!loggedBadSwipe_)
                GlobalInit::LogError("Tutorial " + gameObject().name() + ": a pause waiting for " +
                                     std::string(engine::EnumName(needSwipeDir)) +
                                     " would never end; not paused");
            loggedBadSwipe_ = true;
        } else if (!waiting_) {
            engine::Time::SetTimeScale(0);
            if (game != nullptr) game->TriggerPause(true);
            Game::InTutorialPause = true;
            Game::Handoutctl = true;
            Game::tutorialSwipeDir = SwipeDir::None;
            waiting_ = true;
            waitingFor_ = needSwipeDir;
            waitRoutine_ = StartRoutine(SwipeWait());
            OnNotice.Invoke(
                TutorialNotice{TutorialNotice::Kind::Wait, ZoneName(gameObject()), needSwipeDir});
        }
    }
    if (needOutCtl) Game::Handoutctl = true;
}

engine::Routine Tutorial::SwipeWait() {
    for (;;) {
        if (Game::tutorialSwipeDir == needSwipeDir) break;
        co_await engine::NextFrame();
    }
    StopArrow();
    HideArrow();
    if (Game* game = Game::Instance())
        if (CharacterState* state = game->CurrentState()) state->HandleSwipe(needSwipeDir, true);
    Game::tutorialSwipeDir = SwipeDir::None;
    waitingFor_ = SwipeDir::None;
    OnNotice.Invoke(
        TutorialNotice{TutorialNotice::Kind::Resumed, ZoneName(gameObject()), needSwipeDir});
    co_await engine::NextFrame();
    Game::InTutorialPause = false;
    if (Game* game = Game::Instance()) game->TriggerPause(false);
    engine::Time::SetTimeScale(1);
    if (nextCanCtl) Game::Handoutctl = false;
    waiting_ = false;
}

engine::GameObject* Tutorial::Mesh() {
    if (engine::GameObject* m = mesh_.Get()) return m;
    if (meshLooked_) return nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return nullptr;  // looked for again once a camera is there
    meshLooked_ = true;
    if (engine::Transform* t = cam->transform().Find("Arrow")) {
        mesh_ = engine::Ref<engine::GameObject>(&t->gameObject());
        return &t->gameObject();
    }
    GlobalInit::LogError("Tutorial: the main camera has no child \"Arrow\"; no swipe hand shown");
    return nullptr;
}

engine::Vector3 Tutorial::SweepPosition(float t, engine::Vector3 up) {
    const engine::Vector3 c(0, 0, 20);
    const engine::Vector3 from = c - up * 5.0f, to = c + up * 5.0f;
    return from + (to - from) * t;
}

engine::Vector2 Tutorial::SweepOffset(float t) {
    return engine::Vector2(0, -0.035f * t);
}

bool Tutorial::Sweep(engine::GameObject& arrow, float t) {
    engine::Transform& tr = arrow.transform();
    tr.SetLocalPosition(SweepPosition(t, tr.up()));
    if (auto* r = arrow.GetComponent<engine::MeshRenderer>())
        r->material().mainTextureOffset = SweepOffset(t);
    Game* game = Game::Instance();
    if (game == nullptr || !game->IsInGame.Value()) tr.SetLocalPosition(ParkedPosition());
    return t >= 1;
}

engine::Routine Tutorial::ArrowDisplay() {
    engine::GameObject* arrow = Mesh();
    if (arrow == nullptr) co_return;
    arrow->transform().SetRotation(engine::Quaternion::Euler({0, 0, meshDir}) *
                                   engine::Quaternion::Euler({0, 180, 0}));
    arrow->SetActive(true);
    float length = time;
    if (!(length > 0)) {
        // A sweep of no length would divide by zero: it ends where it would end.
        GlobalInit::LogError("Tutorial " + gameObject().name() +
                             ": arrow sweep time is not positive; the sweep jumps to its end");
        length = 0;
    }
    const bool realTime = needPause;
    do {
        float elapsed = 0;
        for (;;) {
            const float t = length > 0 ? std::min(elapsed / length, 1.0f) : 1.0f;
            engine::GameObject* a = mesh_.Get();
            if (a == nullptr) co_return;
            if (Sweep(*a, t)) break;
            co_await engine::NextFrame();
            elapsed += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        }
        if (realTime) co_await engine::NextFrame();
    } while (realTime);
    HideArrow();
}

void Tutorial::StopArrow() {
    if (arrowRoutine_) StopRoutine(arrowRoutine_);
    arrowRoutine_ = {};
}

void Tutorial::HideArrow() {
    if (engine::GameObject* a = mesh_.Get()) a->SetActive(false);
}
