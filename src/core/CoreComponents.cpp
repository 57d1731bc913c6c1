#include "core/CoreComponents.h"

#include "core/AudioSoundRecycle.h"
#include "core/DontDestroyed.h"
#include "core/GlobalInit.h"
#include "core/IPickup.h"
#include "core/InitOnStart.h"
#include "core/ObjectManager.h"
#include "core/ReleaseManager.h"
#include "core/ScrollCellCallBack.h"
#include "core/TimedObjects.h"
#include "engine/ComponentRegistry.h"

namespace core {

void RegisterCoreComponents() {
    engine::ComponentRegistry::Register<GlobalInit>("GlobalInit");
    engine::ComponentRegistry::Register<DestorySelf>("DestorySelf");
    engine::ComponentRegistry::Register<DelayGameobjectSetActive>("DelayGameobjectSetActive");
    // Pools, effect cache, persistent objects and recyclers.
    engine::ComponentRegistry::Register<PoolObject>("PoolObject");
    engine::ComponentRegistry::Register<ScrollCellCallBack>("ScrollCellCallBack");
    engine::ComponentRegistry::Register<ObjectManager>("ObjectManager");
    engine::ComponentRegistry::Register<IPickup>("IPickup");
    engine::ComponentRegistry::Register<ReleaseManager>("ReleaseManager");
    engine::ComponentRegistry::Register<DontDestroyed>("DontDestroyed");
    engine::ComponentRegistry::Register<InitOnStart>("InitOnStart");
    engine::ComponentRegistry::Register<AudioSoundRecycle>("AudioSoundRecycle");
}

}  // namespace core
