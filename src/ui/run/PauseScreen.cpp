/*
 * Turns the pause popup's buttons into changes on the Game instance, the options stored in LocalDB
 * and the screen controller's stack. Show pauses the run, and no method here resumes it:
 * OnContinue leaves that to the display it pushes, while OnMenuClick ends the run. OnEnable and
 * OnDisable keep a static Game flag in step with the popup. The music and sound switches change
 * and save the option before they redraw the button and apply it.
 */
#include "ui/run/PauseScreen.h"

#include "core/AudioPlayer.h"
#include "core/XAudioPlayer.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

// A button lacking one of the two children still switches the other; an unset button is passed
// over.
void ShowSwitch(engine::GameObject* button, bool on) {
    if (button == nullptr) return;
    if (engine::Transform* t = button->transform().Find("On")) t->gameObject().SetActive(on);
    if (engine::Transform* t = button->transform().Find("Off")) t->gameObject().SetActive(!on);
}

}  // namespace

void PauseScreen::Reflect(engine::FieldList<PauseScreen>& f) {
    ReflectBaseScreen(f);
    f("MusicBtn", &PauseScreen::MusicBtn)("SoundBtn", &PauseScreen::SoundBtn)(
        "exitBtn", &PauseScreen::exitBtn);
}

void PauseScreen::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/ContinueBtn", "OnContinue", [this] { OnContinue(); });
    BindButton("Window/MusicBtn", "OnClickMusic", [this] { OnClickMusic(); });
    BindButton("Window/SoundBtn", "OnClickSound", [this] { OnClickSound(); });
    BindButton("Window/ExitBtn", "OnMenuClick", [this] { OnMenuClick(); });
}

void PauseScreen::OnEnable() {
    Game::SettingsIsInPause = true;
}

void PauseScreen::OnDisable() {
    Game::SettingsIsInPause = false;
}

void PauseScreen::Show() {
    UIBaseScreen::Show();
    if (Game* game = Game::Instance()) {
        game->TriggerPause(true);
        game->curNoSwipeDir = SwipeDir::None;
    }
    // The switches show the stored options, not their template state.
    FreshSoundMusicState();
    ShowTutorialScreen();
}

void PauseScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    ShowTutorialScreen();
}

void PauseScreen::OnBack() {
    OnContinue();
}

void PauseScreen::ShowTutorialScreen() {
    // Hidden at tutorial step 1 or below, shown from step 2. Reading it on focus gain as well as
    // in Show picks up a step that changed in between.
    if (engine::GameObject* b = exitBtn.Get()) b->SetActive(LocalDB::GetTutorialStep() > 1);
}

void PauseScreen::OnContinue() {
    // The run's touch handling skips its next frame, so this tap is not read as a swipe.
    if (Game* game = Game::Instance()) game->isPauseOutctl = true;
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    c->ClosePopup(nullptr);
    c->PushScreen("IngameUI");  // its Show unpauses the run in the same frame
}

void PauseScreen::OnMenuClick() {
    UIScreenController* c = UIScreenController::Instance();
    if (c != nullptr) {
        c->ClosePopup(nullptr);
        // gameObject() is used after ClosePopup, so closing must leave this object alive.
        c->GoToMainMenuFromGame(&gameObject());
    }
    Game* game = Game::Instance();
    if (game == nullptr) return;
    // Set before WillDie and the routine start, so both run with the flag already up. The routine
    // is started on the game, not on this closed popup.
    Game::pause2GameOver = true;
    game->WillDie();
    game->StartRoutine(game->SkipRevive());
    if (c != nullptr) c->GameOverTriggered();
}

void PauseScreen::OnClickMusic() {
    LocalDB::musicOn = !LocalDB::musicOn;
    LocalDB::SaveAudioSet();
    ShowSwitch(MusicBtn.Get(), LocalDB::musicOn);
    // Without a player the option is still switched and saved.
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        if (LocalDB::musicOn)
            audio->PlayMusicCur();
        else
            audio->StopCurrentMusic();
    }
}

void PauseScreen::OnClickSound() {
    LocalDB::soundOn = !LocalDB::soundOn;
    LocalDB::SaveAudioSet();
    ShowSwitch(SoundBtn.Get(), LocalDB::soundOn);
    XAudioPlayer::Instance().updateSoundState(LocalDB::soundOn);
}

void PauseScreen::FreshSoundMusicState() {
    ShowSwitch(MusicBtn.Get(), LocalDB::musicOn);
    ShowSwitch(SoundBtn.Get(), LocalDB::soundOn);
}
