#include "character/CharacterComponents.h"

#include "character/Character.h"
#include "character/CharacterAudio.h"
#include "character/CharacterScaler.h"
#include "character/Die.h"
#include "character/OnTriggerObject.h"
#include "character/Revive.h"
#include "character/model/CharacterModel.h"
#include "character/model/CustomizeControl.h"
#include "character/view/RunnerFigure.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPoints.h"
#include "character/menu/StageMenuSequence.h"
#include "character/menu/TopMenuAnimations.h"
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
    // The menu stage's figures, their waypoints and idle sequences.
    engine::ComponentRegistry::Register<TopMenuAnimations>("TopMenuAnimations");
    engine::ComponentRegistry::Register<PointsManager>("PointsManager");
    engine::ComponentRegistry::Register<PointList>("PointList");
    engine::ComponentRegistry::Register<PointAnimationCtrl>("PointAnimationCtrl");
    engine::ComponentRegistry::Register<Move>("Move");
    engine::ComponentRegistry::Register<MoveTo>("MoveTo");
    engine::ComponentRegistry::Register<VariableMove>("VariableMove");
    engine::ComponentRegistry::Register<Idel>("Idel");
    engine::ComponentRegistry::Register<WaitUntil>("WaitUntil");
    engine::ComponentRegistry::Register<Wait>("Wait");
    engine::ComponentRegistry::Register<IdelLoopRandomAnimation>("IdelLoopRandomAnimation");
    engine::ComponentRegistry::Register<RandomMode>("RandomMode");
    engine::ComponentRegistry::Register<LoopMode>("LoopMode");
    engine::ComponentRegistry::Register<OrderMode>("OrderMode");
    engine::ComponentRegistry::Register<CustomizeControl>("CustomizeControl");
}

}  // namespace character
