/*
 * Gives derived states a default one-yield routine and two shared swipe helpers.
 */
#include "character/CharacterState.h"

#include "character/Runner.h"
#include "run/Game.h"

engine::Routine CharacterState::Begin() {
    co_await engine::NextFrame();
}

bool CharacterState::TutorialTakesSwipe(SwipeDir dir, bool withoutCtl) {
    if (!Game::Handoutctl || withoutCtl) return false;
    Game::tutorialSwipeDir = dir;
    return true;
}

void CharacterState::SwipeChangesLane(SwipeDir dir, float changeTrackLength) {
    Game* g = Game::Instance();
    IRunner* r = IRunner::Current();
    if (g == nullptr || r == nullptr) return;
    // Length 30 at speed 120 takes 0.25 s; a speed of zero or below gives 0 without dividing.
    const float duration = g->currentSpeed > 0 ? changeTrackLength / g->currentSpeed : 0;
    if (dir == SwipeDir::Left) r->ChangeTrack(-1, duration);
    if (dir == SwipeDir::Right) r->ChangeTrack(1, duration);
}
