// Waypoint kinds of the menu stage's extra figures: a figure built from a template after a
// while (`Create`), a random other character built at the point (`CreateCharacter`), a walk
// whose length and pace follow a clip (`MoveAnimation`), a random clip played in place
// (`MoveRandomAnimation`); and the ground follower that keeps a figure on the stage's ground
// (`PointConstraint`).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "character/menu/MenuPoints.h"

// Builds the driver's model template after a time drawn in [minInterval, maxInterval].
class Create : public Point {
public:
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnImility(PointsManager& m) override { Make(m); }
    std::string_view Kind() const override { return "Create"; }

    float minInterval = 0;
    float maxInterval = 0;
    float time = 0;

private:
    static void Make(PointsManager& m);
};

// Builds, at this point, a character other than the player's and not yet shown since the path
// started, picked at random from `characterName` (outfit `characterThemeId` of the same index).
class CreateCharacter : public Point {
public:
    void OnStart(PointsManager& m) override { Make(m); }
    bool OnUpdate(PointsManager& m) override;
    void OnImility(PointsManager& m) override { Make(m); }
    std::string_view Kind() const override { return "CreateCharacter"; }

    // The names it may build: those differing from `currentModel` and not in `shown`.
    static std::vector<int> Candidates(const std::vector<std::string>& names,
                                       std::string_view currentModel,
                                       const std::vector<std::string>& shown);

    std::vector<std::string> characterName;
    std::vector<int> characterThemeId;

private:
    void Make(PointsManager& m);
};

// Walks to the mark while a clip plays: the walk lasts the clip (length / speed, or
// `customTime`), the figure moving for `moveTime` of it at the pace that reaches the mark.
class MoveAnimation : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnEnd(PointsManager& m) override;
    void OnImility(PointsManager& m) override;
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "MoveAnimation"; }

    std::string clip;
    float speed = 1;
    bool animationDrive = false;  // the clip moves the figure: the driver neither turns nor moves it
    bool front = false;           // the walk takes the clip's time but the last `frame` frames
    float frame = 0;
    bool removeClipAtLast = false;
    bool rotate = false;
    bool CustomTime = false;
    float customTime = 0;
    // Run time.
    float moveSpeed = 0;
    float moveTime = 0;
    float time = 0;
    bool needMove = true;

private:
    void CleanUpProps(PointsManager& m);
    float moved_ = 0;  // seconds walked so far
};

// Plays one clip of `clipNames`, picked at random, in place (at the driver's place), then goes on.
class MoveRandomAnimation : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnEnd(PointsManager& m) override;
    void OnImility(PointsManager& m) override { OnEnd(m); }
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "MoveRandomAnimation"; }

    std::vector<std::string> clipNames;
    bool removeClipAtLast = false;
    engine::Vector3 initPos{};
    std::string clip;
    float time = 0;
};

// Keeps its object under `master`, on the ground: each late step it takes `master`'s horizontal
// position at height 0, then local height 0.
class PointConstraint : public engine::Component {
public:
    void Awake() override { transformCached = &transform(); }
    void LateUpdate() override;

    engine::Ref<engine::Transform> master;
    engine::Ref<engine::Transform> transformCached;
};

namespace character {
// The object named `name` anywhere under `root` (itself included), or null.
engine::Transform* FindProp(engine::Transform* root, std::string_view name);
// Shows or hides the object named `name` anywhere under `root` (nothing when there is none).
void ShowProp(engine::Transform* root, std::string_view name, bool shown);
}  // namespace character
