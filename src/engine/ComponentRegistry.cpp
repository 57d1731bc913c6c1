/*
 * Keeps a process-wide table of component types, looked up by name or by C++ type, and fills it
 * with the engine's own components. Register, in the header, builds an entry and hands it to Add;
 * Create, Find and FindByType then read it. Marking a type as UI works on an existing entry, so it
 * has to follow registration.
 */
#include "engine/ComponentRegistry.h"

#include <unordered_map>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Mesh.h"
#include "engine/MeshStencil.h"
#include "engine/Spline.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshComponents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToolkitExtensions.h"
#include "engine/ui/Tween.h"

namespace engine {
namespace {
// The maps hold positions in the vector, not pointers, because the vector may move its entries as
// it grows. Entries are not removed, so a position stays valid.
struct Tables {
    std::vector<ComponentType> types;
    std::unordered_map<std::string, size_t> byName;
    std::unordered_map<std::type_index, size_t> byType;
};
Tables& TheTables() {
    // Built on first use, so registration works whatever order static objects are initialised in.
    static Tables tables;
    return tables;
}
}  // namespace

// Registering one C++ type under a second name keeps both names, but FindByType then gives the
// later entry.
void ComponentRegistry::Add(ComponentType type) {
    Tables& t = TheTables();
    if (auto it = t.byName.find(type.name); it != t.byName.end()) {
        // The replaced entry's type must be dropped first, or FindByType would lead from the old
        // type to the new entry. When both types are the same, the next line puts the mapping
        // back.
        t.byType.erase(t.types[it->second].type);
        t.byType[type.type] = it->second;
        // The new entry takes over the old position along with its own usesRectTransform, so a
        // mark set earlier is lost unless the new entry carries it.
        t.types[it->second] = std::move(type);
        return;
    }
    size_t index = t.types.size();
    t.byName[type.name] = index;
    t.byType[type.type] = index;
    // Moved last, since the name and type are read above; the index taken before the push is the
    // one the entry gets.
    t.types.push_back(std::move(type));
}

void ComponentRegistry::MarkUsesRectTransform(std::string_view name) {
    Tables& t = TheTables();
    // An unknown name is ignored without a message.
    if (auto it = t.byName.find(std::string(name)); it != t.byName.end())
        t.types[it->second].usesRectTransform = true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    // An unknown name gives a null pointer, which the caller has to check.
    return t ? t->create() : nullptr;
}

// The pointer refers into the vector: a later registration of a new name may invalidate it, so
// look it up again instead of keeping it.
const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Tables& t = TheTables();
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : &t.types[it->second];
}

// Matches the exact type only; a class derived from a registered one is not found through its
// base.
const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    Tables& t = TheTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : &t.types[it->second];
}

// Calling this again replaces each entry in place and sets the marks anew. A new UI component
// needs its Register line, and also a place in one of the lists below if it should bring a
// RectTransform with it.
void RegisterEngineComponents() {
    using R = ComponentRegistry;
    R::Register<AudioSource>("engine.AudioSource");
    R::Register<Animation>("engine.Animation");
    R::Register<Animator>("engine.Animator");
    R::Register<ParticleSystem>("engine.ParticleSystem");
    R::Register<MeshFilter>("engine.MeshFilter");
    R::Register<MeshRenderer>("engine.MeshRenderer");
    R::Register<Camera>("engine.Camera");
    R::Register<Light>("engine.Light");
    R::Register<Rigidbody>("engine.Rigidbody");
    R::Register<BoxCollider>("engine.BoxCollider");
    R::Register<SphereCollider>("engine.SphereCollider");
    R::Register<CapsuleCollider>("engine.CapsuleCollider");
    R::Register<CharacterController>("engine.CharacterController");
    R::Register<GlobalShaderValues>("engine.GlobalShaderValues");
    R::Register<MaterialFollower>("engine.MaterialFollower");
    R::Register<Spline>("engine.Spline");
    // The UI: objects carrying these get a RectTransform.
    R::Register<Canvas>("engine.Canvas");
    R::Register<CanvasScaler>("engine.CanvasScaler");
    R::Register<CanvasGroup>("engine.CanvasGroup");
    R::Register<Mask>("engine.Mask");
    R::Register<RectMask2D>("engine.RectMask2D");
    R::Register<Image>("engine.Image");
    R::Register<Text>("engine.Text");
    R::Register<Button>("engine.Button");
    R::Register<Toggle>("engine.Toggle");
    R::Register<ToggleGroup>("engine.ToggleGroup");
    R::Register<Slider>("engine.Slider");
    R::Register<InputField>("engine.InputField");
    R::Register<ScrollRect>("engine.ScrollRect");
    R::Register<EventTrigger>("engine.EventTrigger");
    R::Register<LayoutElement>("engine.LayoutElement");
    R::Register<HorizontalLayoutGroup>("engine.HorizontalLayoutGroup");
    R::Register<VerticalLayoutGroup>("engine.VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("engine.GridLayoutGroup");
    R::Register<ContentSizeFitter>("engine.ContentSizeFitter");
    R::Register<TweenScale>("engine.TweenScale");
    R::Register<TweenAlpha>("engine.TweenAlpha");
    // Graphics that fill their own mesh, vertex effects and the hole mask.
    R::Register<SimpleRoundedImage>("engine.SimpleRoundedImage");
    R::Register<UICircle>("engine.UICircle");
    R::Register<Empty4Raycast>("engine.Empty4Raycast");
    R::Register<BlendColor>("engine.BlendColor");
    R::Register<GradientColor>("engine.GradientColor");
    R::Register<PolygonImage>("engine.PolygonImage");
    R::Register<HoleMask>("engine.HoleMask");
    R::Register<HoleImage>("engine.HoleImage");
    R::Register<ButtonEx>("engine.ButtonEx");
    R::Register<ToggleEx>("engine.ToggleEx");
    R::Register<CenterOnChild>("engine.CenterOnChild");
    R::Register<ScrollViewHeightResizer>("engine.ScrollViewHeightResizer");
    // Runs after the registrations above because marking needs the entry to exist. Types in
    // neither list, such as TweenScale or ButtonEx, do not ask for a RectTransform themselves.
    for (const char* ui : {"engine.SimpleRoundedImage", "engine.UICircle", "engine.Empty4Raycast",
                           "engine.HoleImage"})
        R::MarkUsesRectTransform(ui);
    for (const char* ui :
         {"engine.Canvas", "engine.CanvasScaler", "engine.CanvasGroup", "engine.Mask",
          "engine.RectMask2D", "engine.Image", "engine.Text", "engine.Button", "engine.Toggle",
          "engine.ToggleGroup", "engine.Slider", "engine.InputField", "engine.ScrollRect",
          "engine.EventTrigger", "engine.LayoutElement", "engine.HorizontalLayoutGroup",
          "engine.VerticalLayoutGroup", "engine.GridLayoutGroup", "engine.ContentSizeFitter"})
        R::MarkUsesRectTransform(ui);
}

}  // namespace engine
