/*
 * Puts one of the model's figures on show in one outfit, by recolouring its parts and switching
 * optional parts on or off. CharacterCustomization gathers the child figures into Customs;
 * Customize walks that list, activates the named figure, deactivates the rest and hands the outfit
 * index to the figure's CustomizeControl. There ChangeSkin picks the skin, falling back to the
 * first one for a bad index, and Apply writes it to the parts. Awake looks up the animation that
 * OnEnable and ResetTransform use for the start pose. Missing bones, parts and indices are
 * remembered in sets, so each is logged once per figure and the work goes on.
 */
#include "character/model/CharacterCustomization.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"

namespace {

// The position in this list is cast straight to CharacterType, so the order must match the enum:
// "Wuffel" at position 1 becomes the type with value 1.
constexpr std::array<std::string_view, 3> kModelNames = {"Tabbo", "Wuffel", "Kittri"};

CharacterType TypeOfModelName(std::string_view name) {
    for (size_t i = 0; i < kModelNames.size(); ++i)
        if (kModelNames[i] == name) return static_cast<CharacterType>(i);
    return CharacterType::None;
}

}  // namespace

void SkinColour::Reflect(engine::FieldList<SkinColour>& f) {
    f("part", &SkinColour::part)("color", &SkinColour::color);
}

void Skin::Reflect(engine::FieldList<Skin>& f) {
    f("name", &Skin::name)("colors", &Skin::colors)("body", &Skin::body)("shows", &Skin::shows);
}

void CustomizeControl::Reflect(engine::FieldList<CustomizeControl>& f) {
    f("Skins", &CustomizeControl::Skins)("clipdata", &CustomizeControl::clipdata)(
        "adjustAnimation", &CustomizeControl::adjustAnimation)(
        "animClip", &CustomizeControl::animClip)("frame", &CustomizeControl::frame)(
        "totalFrame", &CustomizeControl::totalFrame)("anim", &CustomizeControl::anim);
}

// An `anim` that is already set wins over the one found on a parent. The eyes are looked for on
// the first child only, then on this object; eyeAnima may stay empty, which OnDisable checks for.
void CustomizeControl::Awake() {
    if (anim.Get() == nullptr) anim = GetComponentInParent<engine::Animation>();
    const auto& children = transform().children();
    if (!children.empty()) eyeAnima = children.front()->gameObject().GetComponent<AvatarEyeAnimation>();
    if (eyeAnima.Get() == nullptr) eyeAnima = GetComponent<AvatarEyeAnimation>();
}

void CustomizeControl::OnDisable() {
    if (AvatarEyeAnimation* eyes = eyeAnima.Get(); eyes != nullptr && eyes->animating)
        eyes->StopAnimatingEyes();
}

// The two poses exclude each other: with adjustAnimation set, the bone values are not applied,
// even when the clip or the animation is missing. With frame 15 and totalFrame 30 the clip is held
// at 0.5 seconds; a totalFrame of 0 gives time 0 and avoids the division.
void CustomizeControl::OnEnable() {
    if (!adjustAnimation) {
        ResetTransform();
        return;
    }
    engine::Animation* a = anim.Get();
    if (a == nullptr || animClip.empty()) return;
    engine::AnimationState* s = a->GetState(animClip);
    if (s == nullptr) return;
    a->Play(animClip);
    // A still frame: frame / totalFrame taken as seconds, held at speed 0.
    s->time = totalFrame < 1 ? 0.0f : static_cast<float>(frame) / static_cast<float>(totalFrame);
    s->speed = 0;
}

// Paths are resolved below the animation's object, or below this one when there is no animation;
// an empty path means that object itself. Entries are applied in list order, so a later value for
// the same property wins.
void CustomizeControl::ResetTransform() {
    engine::Animation* a = anim.Get();
    engine::Transform& root = a != nullptr ? a->transform() : transform();
    for (const ClipData& d : clipdata) {
        const std::string& p = d.propertyName;
        if (p.empty()) continue;
        engine::Transform* bone = d.path.empty() ? &root : root.Find(d.path);
        if (bone == nullptr) {
            if (missingBones_.insert(d.path).second)
                engine::Debug::LogWarning("CustomizeControl on '" + gameObject().name() +
                                          "': no bone '" + d.path + "'; its pose value is skipped");
            continue;
        }
        const float v = d.startValue;
        // The prefix has 16 characters, so a length of 17 leaves room for exactly one component
        // letter. Longer or unknown property names match no branch and are ignored.
        if (p.rfind("m_LocalRotation.", 0) == 0 && p.size() == 17) {
            // An entry carries a single component, so the current rotation is read back first to
            // keep the other three. Four entries, x to w, build up the full rotation.
            engine::Quaternion q = bone->localRotation();
            switch (p.back()) {
                case 'x': q.x = v; break;
                case 'y': q.y = v; break;
                case 'z': q.z = v; break;
                case 'w': q.w = v; break;
                // This continues the loop over clipdata, not just the switch, so an unknown letter
                // leaves the bone unwritten.
                default: continue;
            }
            bone->SetLocalRotation(q);
        } else if ((p.rfind("m_LocalPosition.", 0) == 0 && p.size() == 17) ||
                   (p.rfind("m_LocalScale.", 0) == 0 && p.size() == 14)) {
            // "m_Local" takes up indices 0 to 6, so index 7 is the 'P' of Position or the 'S' of
            // Scale.
            const bool position = p[7] == 'P';
            engine::Vector3 e = position ? bone->localPosition() : bone->localScale();
            switch (p.back()) {
                case 'x': e.x = v; break;
                case 'y': e.y = v; break;
                case 'z': e.z = v; break;
                default: continue;
            }
            if (position)
                bone->SetLocalPosition(e);
            else
                bone->SetLocalScale(e);
        }
    }
}

// Writes only the parts the skin names; a part left out of `colors` keeps the colour of the skin
// shown before, which is why each skin should list them all.
bool CustomizeControl::Apply(const Skin& skin) {
    for (const SkinColour& c : skin.colors) {
        engine::Transform* t = transform().Find(c.part);
        engine::MeshRenderer* r =
            t != nullptr ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        if (r == nullptr) {
            if (loggedParts_.insert(c.part).second)
                engine::Debug::LogWarning("CustomizeControl on '" + gameObject().name() +
                                          "': skin '" + skin.name + "' colours a part '" +
                                          c.part + "' the figure does not have");
            continue;
        }
        r->material().color = c.color;
    }
    // Outfit-only parts: worn by the outfits that list them, hidden in the others.
    for (const Skin& other : Skins)
        for (const std::string& part : other.shows) {
            engine::Transform* t = transform().Find(part);
            if (t == nullptr) {
                if (loggedParts_.insert(part).second)
                    engine::Debug::LogWarning("CustomizeControl on '" + gameObject().name() +
                                              "': skin '" + other.name + "' wears a part '" +
                                              part + "' the figure does not have");
                continue;
            }
            // If outfit 1 lists a part and outfit 2 does not, showing outfit 2 switches it off and
            // going back switches it on. A part that no skin lists is left as it is.
            const bool worn = std::find(skin.shows.begin(), skin.shows.end(), part) !=
                              skin.shows.end();
            if (t->gameObject().activeSelf() != worn) t->gameObject().SetActive(worn);
        }
    return true;
}

bool CustomizeControl::ChangeSkin(int index) {
    if (index >= 0 && index < static_cast<int>(Skins.size())) {
        Apply(Skins[static_cast<size_t>(index)]);
        // Stored before StarEarAni is called, so shownSkin() already gives the new index during
        // that call.
        shown_ = index;
        // An outfit's own layers (the mask's ears) follow the outfit shown.
        if (auto* avatar = GetComponent<AvatarAnimations>()) avatar->StarEarAni();
        return true;
    }
    if (loggedIndices_.insert(index).second)
        engine::Debug::LogWarning("CustomizeControl on '" + gameObject().name() +
                                  "' has no outfit " + std::to_string(index) + " (" +
                                  std::to_string(Skins.size()) +
                                  " skins); it shows the default outfit");
    // A figure without skins keeps its look, yet still reports skin 0 as shown.
    if (!Skins.empty()) Apply(Skins.front());
    shown_ = 0;
    if (auto* avatar = GetComponent<AvatarAnimations>()) avatar->StarEarAni();
    return false;
}

// The pointer leads into Skins, so it must not be kept across a change to that vector.
const engine::Color* CustomizeControl::SkinColourOf(int index, std::string_view path) const {
    if (index < 0 || index >= static_cast<int>(Skins.size())) return nullptr;
    for (const SkinColour& c : Skins[static_cast<size_t>(index)].colors)
        if (c.part == path) return &c.color;
    return nullptr;
}

engine::MeshRenderer* CustomizeControl::BodyRenderer() const {
    engine::Transform* t = transform().Find("Body/Torso");
    return t != nullptr ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

void CharacterCustomization::Reflect(engine::FieldList<CharacterCustomization>&) {}

void CharacterCustomization::Awake() {
    Collect();
}

// Builds new entries each time, with boomJetpack empty until SetBoomJetpack fills it. Figures with
// a known model name go to the slot of their type, and a later child of the same name replaces the
// earlier one; other figures follow after the fixed slots.
void CharacterCustomization::Collect() {
    Customs.clear();
    std::array<CustomControl, kModelNames.size()> byType;
    std::vector<CustomControl> others;
    for (engine::Transform* child : transform().children()) {
        auto* control = child->gameObject().GetComponent<CustomizeControl>();
        if (control == nullptr) continue;
        CustomControl set;
        set.name = child->gameObject().name();
        set.customSets = control;
        set.curAnimation = child->gameObject().GetComponent<engine::Animation>();
        set.curtype = TypeOfModelName(set.name);
        if (set.curtype == CharacterType::None)
            others.push_back(std::move(set));
        else
            byType[static_cast<size_t>(set.curtype)] = std::move(set);
    }
    // Indexed by character type: a missing character keeps an empty slot (logged).
    for (size_t i = 0; i < byType.size(); ++i) {
        // An empty slot keeps curtype None, so a lookup for the missing character's type finds
        // nothing, while the slots behind it stay at their type's index.
        if (byType[i].customSets.Get() == nullptr)
            engine::Debug::LogWarning("CharacterCustomization on '" + gameObject().name() +
                                      "' has no outfit set '" + std::string(kModelNames[i]) +
                                      "'");
        Customs.push_back(std::move(byType[i]));
    }
    for (CustomControl& c : others)
        Customs.push_back(std::move(c));
    collected_ = true;
}

const std::vector<CustomControl>& CharacterCustomization::customs() {
    if (!collected_) Collect();
    return Customs;
}

// The walk does not stop at the match, because the figures after it must still be hidden. When the
// figure lacks the skin, the result is still true but `body` keeps its former value.
bool CharacterCustomization::Customize(std::string_view name, int themeIndex,
                                       engine::Ref<engine::MeshRenderer>& body) {
    bool found = false;
    for (const CustomControl& set : customs()) {
        CustomizeControl* control = set.customSets.Get();
        if (control == nullptr) continue;
        if (!found && set.name == name) {
            found = true;
            control->gameObject().SetActive(true);
            if (control->ChangeSkin(themeIndex)) body = control->BodyRenderer();
        } else {
            control->gameObject().SetActive(false);
        }
    }
    return found;
}

engine::Animation* CharacterCustomization::GetCustomSetsByCharacterType(CharacterType type) {
    for (const CustomControl& set : customs())
        if (set.curtype == type && set.customSets.Get() != nullptr) return set.curAnimation.Get();
    return nullptr;
}

engine::GameObject* CharacterCustomization::GetBoomJetpackByCharacterType(CharacterType type) {
    for (const CustomControl& set : customs())
        if (set.curtype == type && set.customSets.Get() != nullptr) return set.boomJetpack.Get();
    return nullptr;
}

void CharacterCustomization::SetBoomJetpack(engine::GameObject* pack) {
    // customs() hands out a const list, so the collecting is done here before the entries are
    // changed.
    if (!collected_) Collect();
    for (CustomControl& set : Customs)
        if (set.customSets.Get() != nullptr) set.boomJetpack = pack;
}

CustomizeControl* CharacterCustomization::GetCustomSetsInfoByCharacterType(CharacterType type) {
    for (const CustomControl& set : customs())
        if (set.curtype == type) return set.customSets.Get();
    return nullptr;
}
