/*
 * Ties component type names to their C++ types in the engine's registry, so that each can be
 * looked up by its text name, and then fills the core library's service hooks. One call does both,
 * so a host needs no separate install step.
 */
#include "native/NativeComponents.h"

#include "engine/ComponentRegistry.h"
#include "native/NativeCoreServices.h"
#include "native/OzmiHttpHelper.h"
#include "native/OzmiHttpHelperNew.h"
#include "native/QuelmHttpHelper.h"
#include "native/SorvoEditorAd.h"
#include "native/SorvoSdkListener.h"

namespace native {

void RegisterNativeComponents() {
    engine::ComponentRegistry::Register<SorvoSdkListener>("SorvoSdkListener");
    engine::ComponentRegistry::Register<OzmiHttpHelper>("OzmiHttpHelper");
    engine::ComponentRegistry::Register<OzmiHttpHelperNew>("OzmiHttpHelperNew");
    engine::ComponentRegistry::Register<QuelmHttpHelper>("QuelmHttpHelper");
    engine::ComponentRegistry::Register<SorvoEditorAd>("SorvoEditorAd");
    // The start-up sequence and the loading screen reach the bridge through these.
    InstallCoreServices();
}

}  // namespace native
