#include "character/view/RunnerFigure.h"

#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerAnimation.h"
#include "definitions/XGlobal.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

void RunnerFigure::Reflect(engine::FieldList<RunnerFigure>& f) {
    f("modelTemplate", &RunnerFigure::modelTemplate)("baseFadeLength",
                                                     &RunnerFigure::baseFadeLength);
}

engine::Animation* RunnerFigure::animation() const {
    CharacterModel* m = model_.Get();
    return m != nullptr ? m->GetAnimation() : nullptr;
}

void RunnerFigure::Awake() {
    // Made here, before the runner's Start, which turns the model it finds during lane changes.
    engine::GameObject* made = engine::Instantiate(modelTemplate, &transform());
    CharacterModel* m = made != nullptr ? made->GetComponent<CharacterModel>() : nullptr;
    if (m == nullptr) {
        engine::Debug::LogError("RunnerFigure: the model '" + modelTemplate +
                                "' is missing or has no CharacterModel; the runner has no figure");
        return;
    }
    made->SetName("CharacterModel");
    model_ = m;
    // Every figure's run clip paces itself by the run's speed (its clip event).
    for (engine::Transform* set : made->transform().children())
        if (set->gameObject().GetComponent<engine::Animation>() != nullptr &&
            set->gameObject().GetComponent<RunnerAnimation>() == nullptr)
            set->gameObject().AddComponent<RunnerAnimation>();
}

void RunnerFigure::Start() {
    if (model_.Get() == nullptr) return;
    // Development: "debugCharacter" (0 to 2) makes that character the player's current one
    // once the menu shows (the profile is read by then).
    int64_t debug = engine::Settings::GetInt("debugCharacter", -1);
    if (debug >= 0) {
        if (debug <= 2)
            debugCharacter_ = static_cast<int>(debug);
        else
            engine::Debug::LogWarning("RunnerFigure: debugCharacter " + std::to_string(debug) +
                                      " is no character; the profile's choice stays");
    }
    // Development: "debugOutfit" (0 and up) dresses the runner in that outfit of its
    // character, unlocked so it shows in colour.
    debugOutfit_ = static_cast<int>(engine::Settings::GetInt("debugOutfit", -1));
    ShowCurrentCharacter();
}

void RunnerFigure::ShowCurrentCharacter() {
    CharacterModel* m = model_.Get();
    if (m == nullptr) return;
    shownCharacter_ = PlayerInfo::Instance().currentCharacter();
    shownOutfit_ = PlayerInfo::Instance().currentThemeIndex();
    m->ChangeCharacterOfPlayByPlayerInfo();
    // The runner's model is in place: a loader waiting for it may hand over.
    XGlobal::CharModelLoaded = true;
    if (engine::Animation* a = m->GetAnimation()) {
        Game* g = Game::AwakeInstance();
        // On the stage the stage's idle loop takes the new figure from its breathing idle.
        if ((g == nullptr || g->IsInTopMenu.Value()) && !TopMenuAnimations::FigureOnStage() &&
            HasClip(*a, kIdle))
            a->Play(kIdle);
    }
}

bool RunnerFigure::HasClip(engine::Animation& a, std::string_view clip) {
    if (a.GetState(clip) != nullptr) return true;
    std::string key = a.gameObject().name() + "/" + std::string(clip);
    if (missingClips_.insert(key).second)
        engine::Debug::LogWarning("RunnerFigure: the figure '" + a.gameObject().name() +
                                  "' has no clip '" + std::string(clip) + "'; it is skipped");
    return false;
}

void RunnerFigure::Update() {
    if (model_.Get() == nullptr) return;
    Game* g = Game::AwakeInstance();
    if (debugCharacter_ >= 0 && g != nullptr && g->IsInTopMenu.Value()) {
        PlayerInfo::Instance().currentCharacter(debugCharacter_);
        debugCharacter_ = -1;
    }
    if (debugOutfit_ >= 0 && g != nullptr && g->IsInTopMenu.Value()) {
        PlayerInfo& p = PlayerInfo::Instance();
        const auto type = static_cast<CharacterType>(p.currentCharacter());
        LocalDB::UpdateCharacterUnlockedState(type, true);
        if (debugOutfit_ > 0) p.UnlockTheme(type, debugOutfit_);
        p.currentThemeIndex(debugOutfit_);
        debugOutfit_ = -1;
    }
    // The figure follows the profile's character and outfit.
    if (PlayerInfo::Instance().currentCharacter() != shownCharacter_ ||
        PlayerInfo::Instance().currentThemeIndex() != shownOutfit_)
        ShowCurrentCharacter();
    engine::Animation* a = animation();
    if (a == nullptr) return;
    // On the menu the figure idles; in a run the driver plays its clips.
    const bool menu = g == nullptr || g->IsInTopMenu.Value();
    if (menu && TopMenuAnimations::FigureOnStage()) return;  // the stage's idle loop plays
    if (menu && !a->IsPlaying(kIdle) && HasClip(*a, kIdle)) a->CrossFade(kIdle, baseFadeLength);
}
