// The loading screen of the first scene.
//
// Cycle: at creation the bar shows `baseSliderValue`. At start it waits for the age gate when
// the scene has one and no birth year is stored; otherwise it starts the loader: the shared
// scene "Merge" and the city scenes load additively with activation held back, while the bar
// creeps to 15/15.8 over 15 s of game time (or jumps to 0.95 once every scene is ready); then
// the scenes activate together, the bar shows 1, the remote configuration is read, and after
// 0.2 s of real time `finished` turns true and the hand-over runs: the age screen, the
// social-login panel, or the game.
#pragma once

#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class LoadScene : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Start() override;

    // ---- operations ----
    void StartLoading();
    // The older loader: "Merge" and then each city (or the debug city) one at a time, the bar
    // following each load's progress; after the remote configuration it waits for the runner's
    // model and the effects (CoreServices::gameAssetsLoaded) and hands over. StartLoading runs
    // it in place of the loader above when the setting "olderLoader" is on.
    engine::Routine inProgressing();
    void EnterGame();
    void ReleaseSpace();
    void OnFbLogin(bool click);
    bool CheckAllScreenProgress() const;
    bool CheckAllScreenIsDone() const;

    static void Reflect(engine::FieldList<LoadScene>& f);

    // ---- editor-set references (each may be missing) ----
    engine::Ref<engine::Slider> slider;  // the progress bar, 0..1
    float baseSliderValue = 0.15f;
    engine::Ref<engine::Animator> titleAnim;
    engine::Ref<engine::GameObject> ageScreen;  // the first-start age gate of this scene
    engine::Ref<engine::GameObject> loginBtnPanel;
    engine::Ref<engine::GameObject> fbLoginBtn;
    engine::Ref<engine::Image> avatarImg;
    engine::Ref<engine::Text> playerNameTxt;
    engine::Ref<engine::GameObject> loginMaskObj;
    engine::Ref<engine::Animator> loginBtnAnim;
    engine::Ref<engine::GameObject> preloadRoot;

    // ---- state ----
    std::vector<std::shared_ptr<engine::AsyncOperation>> aoList;  // in start order
    std::shared_ptr<engine::AsyncOperation> ao;                   // the load started last
    engine::RoutineHandle loginFbCor;
    static bool finished;            // true once the loader's last step ran
    static bool firstfbloginreward;  // the first social login happened during loading
    static LoadScene* Instance() { return instance_.Get(); }

private:
    void SetBar(float value);
    engine::Routine Loader();
    // The hand-over; `needNetwork` adds the network test to the login button's rule.
    void HandOver(bool needNetwork = true);
    void OnLoginDone();
    // The player's picture on the login panel: the downloaded social picture, else the current
    // character's head icon.
    void ShowLoginPicture();
    static engine::Ref<LoadScene> instance_;
};
