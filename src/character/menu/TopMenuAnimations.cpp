#include "character/menu/TopMenuAnimations.h"

#include "character/Runner.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/MenuPointKinds.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/RunHooks.h"

OutfitStageClips TopMenuAnimations::ClipsOf(int character, int outfit) {
    // The figure's menu avatar holds what it idles with on the stage: its idle clips (an
    // outfit's own first), its breath and its voices.
    if (AvatarAnimations* avatar = AvatarOf(character)) {
        OutfitStageClips clips{avatar->StageIdlesOf(outfit), avatar->Breath,
                               avatar->AudioListener};
        if (clips.breath.empty()) clips.breath = std::string(RunnerFigure::kIdle);
        return clips;
    }
    static bool logged = false;
    if (!logged)
        engine::Debug::LogWarning("TopMenuAnimations: the figure has no menu avatar; it idles "
                                  "with the breath only");
    logged = true;
    return {{}, std::string(RunnerFigure::kIdle), {}};
}

AvatarAnimations* TopMenuAnimations::AvatarOf(int character) {
    TopMenuAnimations* t = instance_.Get();
    CharacterModel* m = t != nullptr ? t->model_.Get() : nullptr;
    if (m == nullptr) {
        IRunner* r = IRunner::Current();
        engine::Transform* found = r != nullptr ? r->RunnerTransform().Find("CharacterModel")
                                                : nullptr;
        m = found != nullptr ? found->gameObject().GetComponent<CharacterModel>() : nullptr;
    }
    engine::Transform* set =
        m != nullptr ? m->transform().Find(CharacterModel::ModelNameOf(character)) : nullptr;
    return set != nullptr ? set->gameObject().GetComponent<AvatarAnimations>() : nullptr;
}

void TopMenuAnimations::Blink(bool on) {
    AvatarEyeAnimation* eyes = nullptr;
    if (on)
        if (AvatarAnimations* avatar = AvatarOf(PlayerInfo::Instance().currentCharacter()))
            eyes = avatar->eyeAnimation.Get();
    if (AvatarEyeAnimation* old = blinking_.Get(); old != nullptr && old != eyes)
        old->StopAnimatingEyes();
    blinking_ = eyes;
    if (eyes != nullptr && !eyes->animating) eyes->StartAnimatingEyes();
}

bool TopMenuAnimations::FigureOnStage() {
    TopMenuAnimations* t = instance_.Get();
    PointsManager* p = t != nullptr ? t->player.Get() : nullptr;
    return p != nullptr && p->Walking();
}

void TopMenuAnimations::ForceIdle() {
    TopMenuAnimations* t = instance_.Get();
    if (t == nullptr || t->introWalk_ || !FigureOnStage()) return;
    IdelLoopRandomAnimation* idle = t->curMainPlayer_.Get();
    if (idle == nullptr || idle->held) return;
    PointsManager* p = t->player.Get();
    if (p == nullptr || p->CurrentPoint() != idle) return;  // still on its way to its point
    idle->forceIDLEAnimation();
}

void TopMenuAnimations::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
    RunHooks::menuAvatarWalking = [] {
        TopMenuAnimations* t = instance_.Get();
        return t != nullptr && t->introWalk_ && FigureOnStage();
    };
    if (player.Get() == nullptr) {
        engine::World* w = engine::World::CurrentOrNull();
        if (w == nullptr) return;
        engine::GameObject* o = w->CreateObject("player", &transform());
        player = o->AddComponent<PointsManager>();
        o->AddComponent<PointAnimationCtrl>();
        player->targetAnim = o->GetComponent<PointAnimationCtrl>();
        player->SetEnabled(false);
    }
    if (PlayersList.empty()) BuildDefaultPath();
    if (managers.empty()) BuildExtraFigures();
    PointsManager::OnPointStarted.AddKeyed(this, [this](PointsManager& m, Point& p) {
        PointList* l = m.list.Get();
        const int index = l != nullptr ? l->CurrentId() : -1;
        if (&m == player.Get()) OnStage.Invoke("point", p.Kind(), index);
        else OnExtraStage.Invoke(m.gameObject().name(), p.Kind(), index);
    });
}

void TopMenuAnimations::OnDestroy() {
    PointsManager::OnPointStarted.RemoveKey(this);
    if (Game* g = Game::AwakeInstance()) {
        g->OnStageMenuSequence.RemoveKey(this);
        g->OnIntroRun.RemoveKey(this);
    }
    if (instance_.Get() == this) {
        instance_ = nullptr;
        RunHooks::menuAvatarWalking = {};
    }
}

void TopMenuAnimations::Start() {
    Subscribe();
    AddPlayerOnStopEvent(this, [this] { EndWalk(); });
}

const TopMenuAnimations::StageStart& TopMenuAnimations::StartOf(int character) {
    // The lead cat eats up on the spot, the dog gets down on its marks while it steps ahead,
    // the kitten takes a last look in her mirror.
    static const StageStart kStarts[] = {
        {"intro_eat", false},
        {"Show_Idle1", true},
        {"Kittri_Intro_run", false},
    };
    const size_t i = character >= 0 && character < 3 ? static_cast<size_t>(character) : 0;
    return kStarts[i];
}

void TopMenuAnimations::BuildDefaultPath() {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return;
    for (int character = 0; character < kCharacters; ++character)
        PlayersList.emplace_back(BuildPathOf(*w, character));
}

PointList* TopMenuAnimations::BuildPathOf(engine::World& w, int character) {
    engine::GameObject* root =
        w.CreateObject("PlayerPath_" + CharacterModel::ModelNameOf(character), &transform());
    pathRoots_.emplace_back(root);
    PointList* list = root->AddComponent<PointList>();
    auto add = [&](Point* point, engine::Vector3 at, int group) {
        point->transform().SetLocalPosition(at);
        point->group = group;
        list->wayPoints.emplace_back(point);
    };
    auto object = [&](const char* name) { return w.CreateObject(name, &root->transform()); };
    // 0: the figure is put on its stage point.
    auto* start = object("00")->AddComponent<Idel>();
    start->idelClip = std::string(RunnerFigure::kIdle);
    add(start, standOffset, 0);
    // 1: it idles there until the run starts.
    auto* idle = object("01")->AddComponent<IdelLoopRandomAnimation>();
    // The stage's own idle slots; the figure's menu avatar hands over its clips per outfit.
    // Four slots: an outfit's own idles come first and always find a slot.
    idle->randomClip = {"Show_idle2", "Show_idle3", "Show_idle2", "Show_idle3"};
    idle->IDLEClip = std::string(RunnerFigure::kIdle);
    idle->SwitchSceneLeft = {"SwitchScene_Left"};
    idle->SwitchSceneRight = {"SwitchScene_Right"};
    idle->SwitchUnLockNewScreen = {"UnlockCity"};
    add(idle, standOffset, 2);
    // 2: the character's own start (its clip and start sound), in place or a few steps on.
    const StageStart& own = StartOf(character);
    auto* intro = object("02")->AddComponent<MoveAnimation>();
    intro->clip = std::string(own.clip);
    intro->speed = 1;
    intro->front = true;  // a figure that steps ahead does so over the whole clip
    add(intro, own.stepsAhead ? standOffset * 0.8f : standOffset, -1);
    // 3, 4: the walk into the run, onto the runner's own place.
    auto* walk = object("03")->AddComponent<VariableMove>();
    walk->animClip = std::string(kWalkClip);
    walk->initialSpeed = walkInitialSpeed;
    walk->acc = walkAcc;
    walk->maxSpeed = walkMaxSpeed;
    walk->animSpeed = 1;
    add(walk, standOffset * 0.4f, -1);
    auto* last = object("04")->AddComponent<MoveTo>();
    add(last, {0, 0, 0}, -1);
    return list;
}

PointList* TopMenuAnimations::EnemyPathOf(int character) const {
    if (EnemyList.empty()) return nullptr;
    size_t i = character >= 0 && static_cast<size_t>(character) < EnemyList.size()
                   ? static_cast<size_t>(character)
                   : 0;
    return EnemyList[i].Get();
}

PointList* TopMenuAnimations::PathOf(int character) const {
    if (PlayersList.empty()) return nullptr;
    size_t i = character >= 0 && static_cast<size_t>(character) < PlayersList.size()
                   ? static_cast<size_t>(character)
                   : 0;
    return PlayersList[i].Get();
}

void TopMenuAnimations::BindFigure() {
    PointsManager* p = player.Get();
    IRunner* r = IRunner::Current();
    if (p == nullptr || r == nullptr) return;
    engine::Transform& rt = r->RunnerTransform();
    if (model_.Get() == nullptr)
        if (engine::Transform* t = rt.Find("CharacterModel"))
            model_ = t->gameObject().GetComponent<CharacterModel>();
    CharacterModel* m = model_.Get();
    if (m == nullptr) return;
    p->trans = &m->transform();
    PlayerInfo& info = PlayerInfo::Instance();
    const int character = info.currentCharacter();
    const int outfit = info.currentThemeIndex();
    // A character or outfit chosen on the menu is put on the figure before its clips are.
    if (character != shownCharacter_ || outfit != shownOutfit_) {
        const std::string name = CharacterModel::ModelNameOf(character);
        if (m->currentModelName() != name || m->currentThemeIndex() != outfit)
            m->ChangeCharacterModel(name, outfit);
    }
    engine::Animation* a = m->GetAnimation();
    if (PointAnimationCtrl* ctrl = p->TargetAnim()) ctrl->anim = a;
    // The path stands where the runner stands (at its start on the menu).
    for (const auto& ref : pathRoots_)
        if (engine::GameObject* root = ref.Get()) {
            root->transform().SetPosition(rt.position());
            root->transform().SetRotation(rt.rotation());
        }
    for (const auto& ref : extraRoots_)
        if (engine::GameObject* root = ref.Get()) {
            root->transform().SetPosition(rt.position());
            root->transform().SetRotation(rt.rotation());
        }
    Blink(true);
    if (character != shownCharacter_ && shownCharacter_ != -1) SendOffTwinOf(character);
    if (character != shownCharacter_ || outfit != shownOutfit_ || a != boundAnim_) {
        shownCharacter_ = character;
        shownOutfit_ = outfit;
        boundAnim_ = a;
        if (IdelLoopRandomAnimation* idle = curMainPlayer_.Get()) {
            OutfitStageClips clips = ClipsOf(character, outfit);
            idle->ResetAnimation(clips.idles, clips.breath);
            idle->SetVoices(std::move(clips.voices));
            idle->setCurAvatarAni(AvatarOf(character));
            idle->IsIdle = false;  // a figure shown afresh begins with its breathing idle
        }
    }
}

void TopMenuAnimations::ResetIdelLoop() {
    curMainPlayer_ = nullptr;
    if (PointList* l = PathOf(PlayerInfo::Instance().currentCharacter()))
        for (const auto& ref : l->wayPoints)
            if (auto* idle = dynamic_cast<IdelLoopRandomAnimation*>(ref.Get())) {
                curMainPlayer_ = idle;
                break;
            }
}

void TopMenuAnimations::StartPlayIdleRummagesAnimation() {
    SetEnabled(true);
    introWalk_ = false;
    PointsManager* p = player.Get();
    if (p == nullptr) return;
    p->list = PathOf(PlayerInfo::Instance().currentCharacter());
    ResetIdelLoop();
    boundAnim_ = nullptr;  // the outfit's clips are handed over afresh
    BindFigure();
    for (const auto& ref : managers)
        if (PointsManager* m = ref.Get()) m->Play();
    p->Play();
    if (PointsManager* e = enemy.Get()) {
        if (PointList* l = EnemyPathOf(PlayerInfo::Instance().currentCharacter())) e->list = l;
        e->Play();
    }
}

void TopMenuAnimations::OnNewGameStart() {
    // A run started without the walk (the figure was not on the stage) still sends every
    // figure out of its loop.
    Blink(false);
    // A figure already on its way out (at a break point) keeps walking.
    for (const auto& ref : managers)
        if (PointsManager* m = ref.Get(); m != nullptr && m->Walking() &&
                                          m->CurrentPoint()->group != -1)
            m->BreakLoop();
    if (PointsManager* e = enemy.Get(); e != nullptr && e->Walking()) e->BreakLoop();
    PointsManager* p = player.Get();
    if (p != nullptr && p->Walking() && !introWalk_) p->BreakLoop();
}

void TopMenuAnimations::AddPlayerOnStopEvent(const void* owner, std::function<void()> action) {
    if (PointsManager* p = player.Get()) p->onStop.AddKeyed(owner, std::move(action));
}

void TopMenuAnimations::RemovePlayerOnStopEvent(const void* owner) {
    if (PointsManager* p = player.Get()) p->onStop.RemoveKey(owner);
}

void TopMenuAnimations::AddEnemyOnStopEvent(const void* owner, std::function<void()> action) {
    if (PointsManager* e = enemy.Get()) e->onStop.AddKeyed(owner, std::move(action));
}

void TopMenuAnimations::RemoveEnemyOnStopEvent(const void* owner) {
    if (PointsManager* e = enemy.Get()) e->onStop.RemoveKey(owner);
}

bool TopMenuAnimations::WalkIntoRun(std::function<void()> then) {
    if (introWalk_) return true;  // already on its way: the first start stands
    PointsManager* p = player.Get();
    if (p == nullptr || !p->Walking()) return false;
    introWalk_ = true;
    walkClock_ = 0;
    afterWalk_ = std::move(then);
    BindFigure();
    for (const auto& ref : managers)
        if (PointsManager* m = ref.Get()) m->BreakLoop();
    if (PointsManager* e = enemy.Get(); e != nullptr && e->Walking()) e->BreakLoop();
    p->BreakLoop();
    return true;
}

void TopMenuAnimations::EndWalk() {
    if (!introWalk_) return;
    introWalk_ = false;
    Blink(false);  // running, the figure's eyes stay open
    // The figure hands over to the runner: it stands exactly on the runner's own place,
    // facing the run, whatever the runner did while it walked.
    if (CharacterModel* m = model_.Get()) {
        m->transform().SetLocalPosition({0, 0, 0});
        m->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
    OnStage.Invoke("intro-end", "", -1);
    if (auto then = std::move(afterWalk_)) {
        afterWalk_ = {};
        then();
    }
}

void TopMenuAnimations::Continue() {
    for (const auto& ref : managers)
        if (PointsManager* m = ref.Get()) m->SetWait(false);
}

void TopMenuAnimations::Subscribe() {
    Game* g = Game::AwakeInstance();
    if (subscribed_ || g == nullptr) return;
    subscribed_ = true;
    // The menu routine puts the figures on the stage; a run's intro sends them off.
    g->OnStageMenuSequence.AddKeyed(this, [this] { StartPlayIdleRummagesAnimation(); });
    g->OnIntroRun.AddKeyed(this, [this] { OnNewGameStart(); });
}

void TopMenuAnimations::SendOffTwinOf(int character) {
    // An extra figure showing the character the player now plays is built anew as another.
    const std::string name = CharacterModel::ModelNameOf(character);
    for (const auto& ref : managers) {
        PointsManager* m = ref.Get();
        engine::Transform* thing = m != nullptr ? m->thing.Get() : nullptr;
        engine::Transform* set = thing != nullptr ? thing->Find(name) : nullptr;
        if (set == nullptr || !set->gameObject().activeSelf() || !m->Walking()) continue;
        engine::Destroy(&thing->gameObject());
        m->thing = nullptr;
        m->refrence = nullptr;
        if (PointAnimationCtrl* a = m->TargetAnim()) a->anim = nullptr;
        m->Play();
    }
}

void TopMenuAnimations::FollowCharacter() {
    // A character chosen while the figure stands on the stage takes its own path there.
    PointsManager* p = player.Get();
    if (p == nullptr || introWalk_ || !FigureOnStage()) return;
    PointList* own = PathOf(PlayerInfo::Instance().currentCharacter());
    if (own == nullptr || own == p->list.Get()) return;
    p->list = own;
    ResetIdelLoop();
    boundAnim_ = nullptr;  // the outfit's clips are handed over afresh
    BindFigure();
    p->Play();
}

void TopMenuAnimations::Update() {
    Subscribe();
    FollowCharacter();
    if (FigureOnStage()) BindFigure();
    if (introWalk_) {
        walkClock_ += engine::Time::deltaTime();
        if (walkClock_ >= kMaxWalkSeconds) {
            engine::Debug::LogWarning("TopMenuAnimations: the figure's walk into the run did "
                                      "not end; the run starts");
            if (PointsManager* p = player.Get()) p->OnStop();
            EndWalk();
        }
    }
}
