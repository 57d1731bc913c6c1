/*
 * Makes the runner's, the rival's and the menu stage's component types known to the engine's
 * component registry, each under a text name. One call does it all: it registers the types one
 * after another, hands the rival types over to their own function, and on the way installs the
 * hook through which the running code asks the animation driver whether it ends the roll. Nothing
 * is created here; the hook looks for the driver only when it is called.
 */
#include "character/CharacterComponents.h"

#include "character/Character.h"
#include "character/CharacterAudio.h"
#include "character/CharacterHooks.h"
#include "character/CharacterScaler.h"
#include "character/Die.h"
#include "character/OnTriggerObject.h"
#include "character/Revive.h"
#include "character/model/AddChar.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterCustomization.h"
#include "character/guard/Boss.h"
#include "character/rival/RivalComponents.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "character/view/CharacterRendering.h"
#include "character/model/CharacterModelSample.h"
#include "character/model/RightHandCollider.h"
#include "character/view/RunnerFigure.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPoints.h"
#include "character/menu/StageMenuSequence.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/MenuPointKinds.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "engine/ComponentRegistry.h"

namespace character {

// A new component type of this module needs its own line here, and its header among the includes
// above, since the template needs the type. The list is written by hand, so nothing adds a type by
// itself.
void RegisterCharacterComponents() {
    // The name is a string literal apart from the type: renaming the class leaves the registered
    // name as it was, and changing the string changes the name under which the type is known.
    engine::ComponentRegistry::Register<Running>("Running");
    engine::ComponentRegistry::Register<Die>("Die");
    engine::ComponentRegistry::Register<Revive>("Revive");
    engine::ComponentRegistry::Register<RunnerStandIn>("RunnerStandIn");
    engine::ComponentRegistry::Register<Character>("Character");
    engine::ComponentRegistry::Register<OnTriggerObject>("OnTriggerObject");
    engine::ComponentRegistry::Register<CharacterScaler>("CharacterScaler");
    engine::ComponentRegistry::Register<CharacterAudio>("CharacterAudio");
    // Registering makes the type available without putting it on an object, so the voice component
    // is listed here although the game's runner goes without it.
    engine::ComponentRegistry::Register<CharacterVoice>("CharacterVoice");
    engine::ComponentRegistry::Register<CharacterModel>("CharacterModel");
    engine::ComponentRegistry::Register<CharacterCustomization>("CharacterCustomization");
    engine::ComponentRegistry::Register<CustomizeControl>("CustomizeControl");
    engine::ComponentRegistry::Register<ChangeCharModel>("ChangeCharModel");
    engine::ComponentRegistry::Register<RightHandCollider>("RightHandCollider");
    engine::ComponentRegistry::Register<AddChar>("AddChar");
    engine::ComponentRegistry::Register<SkinnedPiece>("SkinnedPiece");
    engine::ComponentRegistry::Register<CharacterModelSample>("CharacterModelSample");
    engine::ComponentRegistry::Register<CharacterModelSampleFactory>(
        "CharacterModelSampleFactory");
    engine::ComponentRegistry::Register<CharacterAnimationControl>("CharacterAnimationControl");
    engine::ComponentRegistry::Register<GetCurrentPlayerAniState>("GetCurrentPlayerAniState");
    engine::ComponentRegistry::Register<RunnerFigure>("RunnerFigure");
    engine::ComponentRegistry::Register<RunnerAttachments>("RunnerAttachments");
    engine::ComponentRegistry::Register<CharacterRenderingEffects>("CharacterRenderingEffects");
    engine::ComponentRegistry::Register<SpeedLineTrail>("SpeedLineTrail");
    engine::ComponentRegistry::Register<CharacterRendering>("CharacterRendering");
    // The roll lasts its clip while the driver plays one.
    CharacterHooks::renderingEndsRoll = [] {
        // The driver is looked up on each call and not captured, because this lambda is installed
        // at registration and may be asked before a driver exists or after it has gone. With no
        // driver the answer is false, so the rendering does not claim the end of the roll.
        CharacterRendering* view = CharacterRendering::Instance();
        return view != nullptr && view->EndsRoll();
    };
    engine::ComponentRegistry::Register<Boss>("Boss");
    // The rival types keep their list in their own module, so a new rival component is added there
    // and not here.
    rival::RegisterRivalComponents();  // the rival runner and its speed profiles
    // The menu stage's figures, their waypoints and idle sequences.
    engine::ComponentRegistry::Register<TopMenuAnimations>("TopMenuAnimations");
    engine::ComponentRegistry::Register<PointsManager>("PointsManager");
    engine::ComponentRegistry::Register<PointList>("PointList");
    engine::ComponentRegistry::Register<PointAnimationCtrl>("PointAnimationCtrl");
    engine::ComponentRegistry::Register<Move>("Move");
    engine::ComponentRegistry::Register<MoveTo>("MoveTo");
    engine::ComponentRegistry::Register<VariableMove>("VariableMove");
    // The spelling of this name, and of IdelLoopRandomAnimation below, is part of the registered
    // name; correcting it in one place only would make the names differ.
    engine::ComponentRegistry::Register<Idel>("Idel");
    engine::ComponentRegistry::Register<WaitUntil>("WaitUntil");
    engine::ComponentRegistry::Register<Wait>("Wait");
    engine::ComponentRegistry::Register<IdelLoopRandomAnimation>("IdelLoopRandomAnimation");
    engine::ComponentRegistry::Register<RandomMode>("RandomMode");
    engine::ComponentRegistry::Register<LoopMode>("LoopMode");
    engine::ComponentRegistry::Register<OrderMode>("OrderMode");
    engine::ComponentRegistry::Register<Create>("Create");
    engine::ComponentRegistry::Register<CreateCharacter>("CreateCharacter");
    engine::ComponentRegistry::Register<MoveAnimation>("MoveAnimation");
    engine::ComponentRegistry::Register<MoveRandomAnimation>("MoveRandomAnimation");
    engine::ComponentRegistry::Register<PointConstraint>("PointConstraint");
    engine::ComponentRegistry::Register<AvatarAnimations>("AvatarAnimations");
    engine::ComponentRegistry::Register<AvatarEyeAnimation>("AvatarEyeAnimation");
}

}  // namespace character
