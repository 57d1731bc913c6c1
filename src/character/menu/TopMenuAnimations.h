// The menu stage's figures: the player's figure (the runner's own model, driven by the manager
// on the object "player") stands at its stage point and idles with its outfit's clips; the
// start of a run breaks its idle loop and the figure walks its last waypoints onto the runner's
// place; the run's intro begins when it stops (RunHooks::menuAvatarWalking says whether it is
// still walking, so the running state's intro cannot end before it).
//
// When the scene gives the player no paths of its own, the stage builds one per character: a
// still start on the stage point, the idle loop there, then the character's own start (its
// clip and start sound), a walk (accelerating run) and a last step onto the runner's own place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "character/menu/AvatarAnimations.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPoints.h"

class CharacterModel;
namespace engine {
class World;
}

// What an outfit idles with on the menu stage.
struct OutfitStageClips {
    std::vector<std::string> idles;  // random idle clips
    std::string breath;              // the clip between them
    std::vector<std::string> voices;  // clip voices (matched by VoiceForClip)
};

class TopMenuAnimations : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartPlayIdleRummagesAnimation();
    void StopPlayIdleRummagesAnimation() { SetEnabled(false); }
    void OnNewGameStart();
    // Sends the player's figure from its idle loop on its walk into the run and calls `then`
    // when it stops (at the latest after kMaxWalkSeconds); false when the figure is not on the
    // stage (the caller starts the run itself). Asked again during the walk it keeps the first.
    bool WalkIntoRun(std::function<void()> then);
    static constexpr float kMaxWalkSeconds = 5;
    // The clip the figure walks into the run with: plain running's run clip.
    static constexpr std::string_view kWalkClip = "Run1";
    void Continue();
    void ResetIdelLoop();
    // Actions run when the player's (or the second figure's) path stops, until removed; `owner`
    // keys the action (adding again for the same owner replaces it). Nothing without the figure.
    void AddPlayerOnStopEvent(const void* owner, std::function<void()> action);
    void RemovePlayerOnStopEvent(const void* owner);
    void AddEnemyOnStopEvent(const void* owner, std::function<void()> action);
    void RemoveEnemyOnStopEvent(const void* owner);

    PointsManager* Player() const { return player.Get(); }
    IdelLoopRandomAnimation* curMainPlayer() const { return curMainPlayer_.Get(); }
    // The registered stage, or null.
    static TopMenuAnimations* Instance() { return instance_.Get(); }
    // Whether the stage drives the runner's figure now (the figure's own menu idle then rests).
    static bool FigureOnStage();
    // The main menu shown or back on top: the figure standing on the stage puts its New-Year
    // props away and plays its breathing idle next (not while it sets off into a run or while
    // the results hold it).
    static void ForceIdle();
    // The clips an outfit of a character idles with on the stage.
    static OutfitStageClips ClipsOf(int character, int outfit);
    // The menu avatar of a character's figure on the runner's model, or null.
    static AvatarAnimations* AvatarOf(int character);

    engine::Ref<PointsManager> player;
    std::vector<engine::Ref<PointsManager>> managers;
    std::vector<engine::Ref<PointList>> PlayersList;  // by character; the first when short
    // How each character sets off from the stage into the run: its start point's clip (the
    // point plays the character's start sound with it) and whether it steps ahead meanwhile.
    struct StageStart {
        std::string_view clip;
        bool stepsAhead = false;
    };
    static const StageStart& StartOf(int character);
    static constexpr int kCharacters = 3;
    // The second figure beside the player's (the guard looking on from the back): its driver
    // and its path by the player's character (the first when short).
    engine::Ref<PointsManager> enemy;
    std::vector<engine::Ref<PointList>> EnemyList;
    PointsManager* Enemy() const { return enemy.Get(); }
    // Where the guard looks on from, by the player's character (behind the figure's side, far
    // enough for the bigger dog).
    static engine::Vector3 GuardSpotOf(int character);

    // The stage point, relative to the runner, and the walk's speeds.
    engine::Vector3 standOffset{0, 0, -10};
    float walkInitialSpeed = 20;
    float walkAcc = 60;
    float walkMaxSpeed = 60;

    // Where a stage figure stood and what it did (the report listens): "point" with the kind
    // and index, "intro-end" when the walk into the run stopped.
    static inline engine::Event<std::string_view, std::string_view, int> OnStage;
    // Each waypoint an extra figure of the stage starts: the figure's driver, kind and index.
    static inline engine::Event<std::string_view, std::string_view, int> OnExtraStage;

    // The stage's extra figures, beside the player's: a random other character that walks in,
    // idles and walks off when a run starts ("extra"), and the guard appearing at the back
    // after a while ("guard").
    static constexpr std::string_view kGuardTemplate = "Characters/Models/Guard";

private:
    void Subscribe();
    void EndWalk();
    void BuildDefaultPath();
    PointList* BuildPathOf(engine::World& w, int character);
    void BuildExtraFigures();
    PointsManager* AddExtra(std::string_view name, PointList*& path);
    void BindFigure();
    void FollowCharacter();
    PointList* PathOf(int character) const;
    PointList* EnemyPathOf(int character) const;
    // The shown figure's eyes blink while it stands on the stage (off: none blink).
    void Blink(bool on);
    void SendOffTwinOf(int character);

    static inline engine::Ref<TopMenuAnimations> instance_;
    engine::Ref<IdelLoopRandomAnimation> curMainPlayer_;
    std::vector<engine::Ref<engine::GameObject>> pathRoots_;  // the built paths, by character
    std::vector<engine::Ref<engine::GameObject>> extraRoots_;  // placed with the player's path
    engine::Ref<CharacterModel> model_;
    engine::Ref<AvatarEyeAnimation> blinking_;
    int shownCharacter_ = -1;
    int shownOutfit_ = -1;
    engine::Animation* boundAnim_ = nullptr;
    bool subscribed_ = false;
    bool introWalk_ = false;
    float walkClock_ = 0;
    std::function<void()> afterWalk_;
};
