#include "character/CharacterComponents.h"

#include "character/Character.h"
#include "character/CharacterAudio.h"
#include "character/CharacterScaler.h"
#include "character/Die.h"
#include "character/OnTriggerObject.h"
#include "character/Revive.h"
#include "character/guard/Boss.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "engine/ComponentRegistry.h"

namespace character {

void RegisterCharacterComponents() {
    engine::ComponentRegistry::Register<Running>("Running");
    engine::ComponentRegistry::Register<Die>("Die");
    engine::ComponentRegistry::Register<Revive>("Revive");
    engine::ComponentRegistry::Register<RunnerStandIn>("RunnerStandIn");
    engine::ComponentRegistry::Register<Character>("Character");
    engine::ComponentRegistry::Register<OnTriggerObject>("OnTriggerObject");
    engine::ComponentRegistry::Register<CharacterScaler>("CharacterScaler");
    engine::ComponentRegistry::Register<CharacterAudio>("CharacterAudio");
    engine::ComponentRegistry::Register<CharacterVoice>("CharacterVoice");
    engine::ComponentRegistry::Register<CharacterModel>("CharacterModel");
    engine::ComponentRegistry::Register<RunnerFigure>("RunnerFigure");
    engine::ComponentRegistry::Register<Boss>("Boss");
}

}  // namespace character
