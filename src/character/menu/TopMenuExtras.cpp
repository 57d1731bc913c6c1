// The menu stage's extra figures: their drivers and paths, beside the player's figure. Places
// are relative to the runner's own place (the paths stand where the runner stands); the player's
// figure is at `standOffset`.
#include <cstdio>
#include <string>

#include "character/menu/MenuPointKinds.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/view/RunnerFigure.h"
#include "engine/GameObject.h"
#include "engine/World.h"

PointsManager* TopMenuAnimations::AddExtra(std::string_view name, PointList*& path) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return nullptr;
    engine::GameObject* o = w->CreateObject(std::string(name), &transform());
    auto* manager = o->AddComponent<PointsManager>();
    manager->targetAnim = o->AddComponent<PointAnimationCtrl>();
    manager->trans = &o->transform();  // the figure it builds is its child
    manager->SetEnabled(false);
    engine::GameObject* root =
        w->CreateObject(std::string(name) + "Path", &transform());
    extraRoots_.emplace_back(root);
    path = root->AddComponent<PointList>();
    manager->list = path;
    managers.emplace_back(manager);
    return manager;
}

void TopMenuAnimations::BuildExtraFigures() {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return;
    int count = 0;
    auto add = [&](PointList* list, auto* point, engine::Vector3 at, int group) {
        point->transform().SetLocalPosition(at);
        point->group = group;
        list->wayPoints.emplace_back(point);
        ++count;
        return point;
    };
    auto object = [&](PointList* list) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", static_cast<int>(list->wayPoints.size()));
        return w->CreateObject(name, &list->transform());
    };
    const engine::Vector3 offStage = standOffset + engine::Vector3{-12, 0, 4};
    const engine::Vector3 spot = standOffset + engine::Vector3{-5, 0, 3};
    // At its spot it turns half towards the camera and the player's figure.
    const engine::Quaternion facing = engine::Quaternion::Euler({0, 160, 0});

    // Another character: built off stage at the left, it walks in beside the player's figure,
    // plays its idle clips there, and walks off again when a run starts.
    PointList* path = nullptr;
    if (AddExtra("extra", path) != nullptr) {
        auto* make = object(path)->AddComponent<CreateCharacter>();
        make->characterName = {"Tabbo", "Wuffel", "Kittri"};
        make->characterThemeId = {0, 0, 0};
        add(path, make, offStage, 0);
        auto* walkIn = object(path)->AddComponent<MoveAnimation>();
        walkIn->clip = std::string(kWalkClip);
        walkIn->speed = 1;
        walkIn->CustomTime = true;
        walkIn->customTime = 1.2f;
        add(path, walkIn, spot, 0)->transform().SetLocalRotation(facing);
        auto* pose = object(path)->AddComponent<MoveRandomAnimation>();
        pose->clipNames = {"Show_idle2", "Show_idle3"};
        add(path, pose, spot, 2)->transform().SetLocalRotation(facing);
        auto* breathe = object(path)->AddComponent<Idel>();
        breathe->idelClip = std::string(RunnerFigure::kIdle);
        breathe->minInterval = 1;
        breathe->maxInterval = 2;
        add(path, breathe, spot, 2)->transform().SetLocalRotation(facing);
        auto* walkOff = object(path)->AddComponent<MoveAnimation>();
        walkOff->clip = std::string(kWalkClip);
        walkOff->speed = 1.5f;
        walkOff->CustomTime = true;
        walkOff->customTime = 0.8f;
        add(path, walkOff, offStage, -1);
    }
    // The guard: it appears at the back after a moment and looks on until a run starts; it
    // stands apart from the player's figure by the figure's size (one path per character).
    PointsManager* guard = AddExtra("guard", path);
    if (guard != nullptr) {
        managers.pop_back();  // the second figure, driven beside the player's
        enemy = guard;
        guard->model.path = std::string(kGuardTemplate);
        for (int character = 0; character < 3; ++character) {
            if (character > 0) {
                engine::GameObject* root = w->CreateObject(
                    "guardPath" + std::to_string(character), &transform());
                extraRoots_.emplace_back(root);
                path = root->AddComponent<PointList>();
            }
            const engine::Vector3 at = standOffset + GuardSpotOf(character);
            auto* appear = object(path)->AddComponent<Create>();
            appear->minInterval = 0.5f;
            appear->maxInterval = 1;
            add(path, appear, at, 0);
            auto* look = object(path)->AddComponent<Idel>();
            look->idelClip = "Guard_intro";
            look->minInterval = 2;
            look->maxInterval = 3;
            add(path, look, at, 2);
            EnemyList.emplace_back(path);
        }
        guard->list = EnemyList.front();
    }
    (void)count;
}

engine::Vector3 TopMenuAnimations::GuardSpotOf(int character) {
    switch (character) {
        case 1: return {8, 0, 19};  // the dog is the biggest
        case 2: return {5, 0, 14};  // the kitten the smallest
        default: return {6, 0, 16};
    }
}
