#include "character/CharacterState.h"

engine::Routine CharacterState::Begin() {
    co_await engine::NextFrame();
}
