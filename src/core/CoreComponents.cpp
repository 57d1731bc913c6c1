/*
 * Registers the core component types with the engine's component registry, each under a text name
 * equal to its class name. A single function does it all and ends by calling two further
 * registration functions, for the scene behaviours and the debug overlays. It has to run before
 * anything looks up one of these components by name.
 */
#include "core/CoreComponents.h"

#include "core/AudioPlayer.h"
#include "core/AudioSoundRecycle.h"
#include "core/DebugOverlays.h"
#include "core/DontDestroyed.h"
#include "core/GlobalInit.h"
#include "core/IPickup.h"
#include "core/InitOnStart.h"
#include "core/LanguageManager.h"
#include "core/LoadScene.h"
#include "core/ObjectManager.h"
#include "core/ReleaseManager.h"
#include "core/SceneBehaviours.h"
#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "core/SoundManager.h"
#include "core/TimedObjects.h"
#include "core/XAudioPlayer.h"
#include "engine/ComponentRegistry.h"

namespace core {

// The type and its text name are given separately, so the compiler does not notice when they drift
// apart. A new component needs its own line here and its header among the includes above.
void RegisterCoreComponents() {
    engine::ComponentRegistry::Register<GlobalInit>("GlobalInit");
    // The spelling of the text is part of the key: a lookup has to use exactly this form, so
    // changing it here alone would break the match.
    engine::ComponentRegistry::Register<DestorySelf>("DestorySelf");
    engine::ComponentRegistry::Register<DelayGameobjectSetActive>("DelayGameobjectSetActive");
    // Pools, effect cache, persistent objects and recyclers.
    engine::ComponentRegistry::Register<PoolObject>("PoolObject");
    engine::ComponentRegistry::Register<ScrollCellCallBack>("ScrollCellCallBack");
    engine::ComponentRegistry::Register<SpirraHorizontalScrollRect>("SpirraHorizontalScrollRect");
    engine::ComponentRegistry::Register<SpirraVerticalScrollRect>("SpirraVerticalScrollRect");
    engine::ComponentRegistry::Register<ScrollPanelPixelPerfect>("ScrollPanelPixelPerfect");
    // The mark is tied to the component by text, so it must repeat the name used in Register
    // above. Of the types registered in this function, the two scroll rects are the ones marked.
    engine::ComponentRegistry::MarkUsesRectTransform("SpirraHorizontalScrollRect");
    engine::ComponentRegistry::MarkUsesRectTransform("SpirraVerticalScrollRect");
    engine::ComponentRegistry::Register<ObjectManager>("ObjectManager");
    engine::ComponentRegistry::Register<IPickup>("IPickup");
    engine::ComponentRegistry::Register<ReleaseManager>("ReleaseManager");
    engine::ComponentRegistry::Register<DontDestroyed>("DontDestroyed");
    engine::ComponentRegistry::Register<InitOnStart>("InitOnStart");
    // AudioPlayer also adds this component directly by type, for its recyclers; that path does not
    // use the text name.
    engine::ComponentRegistry::Register<AudioSoundRecycle>("AudioSoundRecycle");
    // Start-up, loading screen and localisation.
    engine::ComponentRegistry::Register<LanguageManager>("LanguageManager");
    engine::ComponentRegistry::Register<LanguageLocal>("LanguageLocal");
    engine::ComponentRegistry::Register<LoadScene>("LoadScene");
    // Audio players, sound triggers, the sound manager and its loops.
    engine::ComponentRegistry::Register<AudioPlayer>("AudioPlayer");
    engine::ComponentRegistry::Register<XAudioPlayer>("XAudioPlayer");
    engine::ComponentRegistry::Register<UITapSound>("UITapSound");
    engine::ComponentRegistry::Register<UIActiveSound>("UIActiveSound");
    engine::ComponentRegistry::Register<AnimationSoundPlayer>("AnimationSoundPlayer");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<IngameLoop>("IngameLoop");
    engine::ComponentRegistry::Register<TopMenuLoop>("TopMenuLoop");
    engine::ComponentRegistry::Register<ReviveLoop>("ReviveLoop");
    engine::ComponentRegistry::Register<StartSound>("StartSound");
    engine::ComponentRegistry::Register<UnlockSound>("UnlockSound");
    engine::ComponentRegistry::Register<ChestOpenSound>("ChestOpenSound");
    engine::ComponentRegistry::Register<ChestShowSound>("ChestShowSound");
    // These two calls keep one entry point for callers, while the types behind them are listed in
    // their own functions.
    RegisterSceneBehaviours();
    RegisterDebugOverlays();
}

}  // namespace core
