/*
 * Turns JSON trees into live objects and copies live trees, both in two passes. The first pass
 * creates objects and components, parent before children; the second settles what needs the whole
 * tree: the queued references of a JSON build, or the field values of a copy. A context carries
 * the shared state down the recursion: the root and the pending references for a build, the
 * original-to-copy map for a clone. The Instantiate functions for templates and live objects then
 * rename the root and hand it to World::ActivateBuiltTree last.
 */
#include "engine/Template.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* ResolvePath(GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    // An empty path and "." both mean the root itself; other paths are looked up from the root's
    // transform.
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

namespace {

void ReadTransform(Transform& t, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.field = "transform";
        ctx.Error("expected an object");
        return;
    }
    // Starts from the transform's present values, so a key missing from the JSON leaves that part
    // as it was when all three are written back below.
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion r = t.localRotation();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Set before the value is read, so an error raised inside the codec already carries the
        // right label, such as "transform.position".
        ctx.field = "transform." + it.key();
        if (it.key() == "position")
            FieldCodec<Vector3>::Read(p, *it, ctx);
        else if (it.key() == "rotation")
            FieldCodec<Quaternion>::Read(r, *it, ctx);
        else if (it.key() == "scale")
            FieldCodec<Vector3>::Read(s, *it, ctx);
        else
            ctx.Error("no such field");
    }
    t.SetLocalPosition(p);
    t.SetLocalRotation(r);
    t.SetLocalScale(s);
}

// A member that must be a text: the text, or `fallback` when it is absent or another kind of
// value (reading one of those as a text would throw).
std::string TextMember(const Json& node, const char* key, std::string fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

GameObject* BuildNode(World& world, const Json& node, Transform* parent, LoadContext& ctx) {
    if (!node.is_object()) {
        ctx.field = "";
        ctx.Error("an object node must be a JSON object");
        return nullptr;
    }
    std::string name = TextMember(node, "name", "GameObject");
    // A missing name falls back silently; one of the wrong kind is reported. Either way the object
    // is still built.
    if (auto it = node.find("name"); it != node.end() && !it->is_string()) {
        ctx.field = "";
        ctx.Error("an object's name must be a text; it is called GameObject");
    }
    // A UI object: it says so, or carries a UI component (or sits under a UI object).
    bool rect = node.contains("rectTransform");
    // This must be settled before the object exists, because the kind of transform is chosen in
    // CreateObject. The component list is therefore scanned twice: here only for
    // usesRectTransform, with unknown types passed over, and again below, where they are reported
    // and the components are made.
    if (auto list = node.find("components"); !rect && list != node.end() && list->is_array())
        for (const Json& cj : *list)
            if (cj.is_object())
                if (const ComponentType* ct =
                        ComponentRegistry::Find(TextMember(cj, "type", std::string())))
                    rect = rect || ct->usesRectTransform;
    GameObject* go = world.CreateObject(name, parent, true, rect);
    if (auto it = node.find("rectTransform"); it != node.end())
        if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) rt->ReadJson(*it, ctx.what);
    // A parent gets here before its children are built, so the first object to arrive is the root
    // of the tree, and the nested calls find the field already set.
    if (ctx.root == nullptr) ctx.root = go;
    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
        go->SetActive(it->get<bool>());
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer())
        go->SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string())
        go->SetTag(it->get<std::string>());
    if (auto it = node.find("transform"); it != node.end())
        ReadTransform(go->transform(), *it, ctx);

    if (auto list = node.find("components"); list != node.end()) {
        for (const Json& cj : *list) {
            // An entry that is not an object is looked up under an empty type name rather than
            // read as one.
            std::string type = cj.is_object() ? TextMember(cj, "type", std::string()) : std::string();
            const ComponentType* ct = ComponentRegistry::Find(type);
            if (ct == nullptr) {
                ctx.field = "";
                ctx.Error("object '" + name + "': unknown component type '" + type + "'");
                continue;
            }
            // Attached before its fields are set, so the setters work on a component that already
            // belongs to its object. The enabled flag also comes before the fields.
            Component* c = go->Attach(ct->create());
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
                c->SetEnabled(e->get<bool>());
            if (auto fields = cj.find("fields"); fields != cj.end() && fields->is_object()) {
                for (auto f = fields->begin(); f != fields->end(); ++f) {
                    // The label for errors in this field: key "color" of a Light on the object
                    // "Door" gives "Door/Light.color".
                    ctx.field = name + "/" + type + "." + f.key();
                    ct->setField(*c, f.key(), *f, ctx);
                }
            }
        }
    }
    // Children come after this object's own components. A child that is not an object logs its
    // error and returns nullptr, which is ignored here, so its siblings are still built.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const Json& child : *kids)
            BuildNode(world, child, &go->transform(), ctx);
    return go;
}

}  // namespace

namespace Templates {
GameObject* Build(const Json& tree, Transform* parent, std::string_view what) {
    LoadContext ctx;
    ctx.what = what;
    // References are only queued while the nodes are read, since one may point at an object that
    // comes later in the tree. They are run below, once all nodes exist and while ctx is still
    // alive. The result can be nullptr when the tree itself is not an object.
    GameObject* root = BuildNode(World::Current(), tree, parent, ctx);
    // Resolving may log; the list is final here, since only reading adds to it.
    for (auto& resolve : ctx.pendingReferences)
        resolve();
    return root;
}
}  // namespace Templates

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    const Json* tree = Resources::LoadTemplate(templatePath);
    if (tree == nullptr) return nullptr;
    GameObject* go = Templates::Build(*tree, parent, "template " + std::string(templatePath));
    if (go == nullptr) return nullptr;
    // Renamed before activation, so code that runs on activation already sees the final name:
    // "Door" becomes "Door(Clone)".
    go->SetName(go->name() + "(Clone)");
    World::Current().ActivateBuiltTree(go);
    return go;
}

GameObject* TemplateRef::Instantiate(Transform* parent) const {
    if (path.empty()) {
        Debug::LogError("an empty template reference cannot be instantiated");
        return nullptr;
    }
    // The engine:: prefix is needed: inside this member the plain name would find
    // TemplateRef::Instantiate itself and not the free function.
    return engine::Instantiate(path, parent);
}

namespace {

// Creates the copy of one object and its subtree, but leaves component fields at what create()
// gave them. It records each original and its copy in ctx.copies, and each component pair in
// pairs, for the caller's second pass.
GameObject* CloneNode(World& world, const GameObject& src, Transform* parent, CloneContext& ctx,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    const auto* srcRect = dynamic_cast<const RectTransform*>(&src.transform());
    GameObject* go = world.CreateObject(src.name(), parent, true, srcRect != nullptr);
    if (auto* rt = dynamic_cast<RectTransform*>(&go->transform()); rt && srcRect) {
        rt->anchorMin = srcRect->anchorMin;
        rt->anchorMax = srcRect->anchorMax;
        rt->pivot = srcRect->pivot;
        rt->anchoredPosition = srcRect->anchoredPosition;
        rt->sizeDelta = srcRect->sizeDelta;
    }
    // The object and its transform are entered separately, so a reference to either can be mapped
    // to its counterpart in the copy.
    ctx.copies[&src] = go;
    ctx.copies[&src.transform()] = &go->transform();
    go->SetActive(src.activeSelf());
    go->SetLayer(src.layer());
    go->SetTag(src.tag());
    go->transform().SetLocalPosition(src.transform().localPosition());
    go->transform().SetLocalRotation(src.transform().localRotation());
    go->transform().SetLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        // CreateObject has already made the copy's transform, so attaching another would double
        // it. Components being destroyed get no copy and no entry in the map.
        if (c.get() == &src.transform() || c->IsDestroying()) continue;
        const Component& component = *c;
        // typeid of a reference gives the component's dynamic type, which is what the registry is
        // searched by.
        const ComponentType* ct = ComponentRegistry::FindByType(typeid(component));
        if (ct == nullptr) {
            Debug::LogError("cannot copy an unregistered component on '" + src.name() + "'");
            continue;
        }
        Component* copy = go->Attach(ct->create());
        copy->SetEnabled(c->enabled());
        ctx.copies[c.get()] = copy;
        // Only components whose type was found in the registry get into this list, which is why
        // the second pass uses the lookup's result without checking it.
        pairs.emplace_back(c.get(), copy);
    }
    // A child being destroyed is left out together with everything below it.
    for (Transform* child : src.transform().children())
        if (!child->gameObject().IsDestroying())
            CloneNode(world, child->gameObject(), &go->transform(), ctx, pairs);
    return go;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World& world = World::Current();
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneNode(world, original, parent, ctx, pairs);
    // Fields are copied once every copy exists, so references inside the tree can be mapped.
    for (auto& [from, to] : pairs)
        ComponentRegistry::FindByType(typeid(*from))->copyFields(*from, *to, ctx);
    // The name is taken from the original, and set before activation as for templates.
    root->SetName(original.name() + "(Clone)");
    world.ActivateBuiltTree(root);
    return root;
}

}  // namespace engine
