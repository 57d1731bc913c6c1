// A menu-stage path for tests: a figure with named clips, its animation controller, the points
// driver and an empty point list; points are added in order and the driver stepped by fixed
// frames. `Base` is the test's own world fixture.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "character/menu/MenuPoints.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

template <class Base>
class MenuPathTest : public Base {
protected:
    // Builds the path: the figure with `clips` (name, length), driven by an object named
    // `driverName`; every point the driver starts is recorded as "Kind@index".
    void BuildPath(const char* driverName,
                   std::initializer_list<std::pair<const char*, float>> clips) {
        figure = this->world.CreateObject("Figure");
        anim = figure->template AddComponent<engine::Animation>();
        for (auto [name, length] : clips)
            anim->AddClip(engine::AnimationClip(name, length), name);
        engine::GameObject* m = this->world.CreateObject(driverName);
        ctrl = m->template AddComponent<PointAnimationCtrl>();
        ctrl->anim = anim;
        manager = m->template AddComponent<PointsManager>();
        manager->targetAnim = ctrl;
        manager->trans = &figure->transform();
        list = this->world.CreateObject("Path")->template AddComponent<PointList>();
        manager->list = list;
        PointsManager::OnPointStarted.AddKeyed(this, [this](PointsManager&, Point& p) {
            started.push_back(std::string(p.Kind()) + "@" + std::to_string(list->CurrentId()));
        });
    }
    void ForgetPath() { PointsManager::OnPointStarted.RemoveKey(this); }

    template <class T>
    T* Add(engine::Vector3 at, int group = 0) {
        engine::GameObject* o = this->world.CreateObject("P", &list->transform());
        T* p = o->template AddComponent<T>();
        o->transform().SetPosition(at);
        p->group = group;
        list->wayPoints.emplace_back(p);
        return p;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            manager->FixedUpdate();
    }
    float Dt() const { return engine::Time::fixedDeltaTime(); }

    engine::GameObject* figure = nullptr;
    engine::Animation* anim = nullptr;
    PointAnimationCtrl* ctrl = nullptr;
    PointsManager* manager = nullptr;
    PointList* list = nullptr;
    std::vector<std::string> started;
};
