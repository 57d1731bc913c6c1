/*
 * Static helpers that build and place scene objects, turn times and dashed dates into values or
 * text, and copy sprite pixels. No state is kept between calls, so there is no required order;
 * what a call changes is in the objects it is given or makes. Cloning that must suit a UI parent
 * goes through CloneFor, while PlaceUnder and PlaceRect give the Add functions one common
 * placement. Both date converters share ParseDashedDate, which hands back either a local time or a
 * reason, and each picks its own fallback. A missing template, texture or sprite yields nullptr.
 */
#include "core/XUtilsTools.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/GlobalInit.h"
#include "core/StringUtility.h"
#include "engine/Animator.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace XUtils {
namespace {

// The number with a leading "0" when `pad`.
std::string Padded(int64_t v, bool pad) {
    // Adds exactly one zero and does not pad to a width: 5 becomes "05", but 12 with `pad` would
    // become "012". The caller must therefore decide from the size of the number.
    std::string text = std::to_string(v);
    if (pad) text.insert(text.begin(), '0');
    return text;
}

// With a leading "0" when it is 9 or less.
std::string TwoDigits(int64_t v) {
    // Expects a number that is not negative, since -3 would come out as "0-3". Both time
    // converters clamp their input to 0 before they get here.
    return Padded(v, v <= 9);
}

// The local date and time of a "y-m-d-h-m-s" text, or the reason it is none.
struct ParsedDate {
    // Empty exactly when parsing failed, and only then does `error` hold text, so callers need to
    // test this field alone.
    std::optional<std::chrono::local_seconds> when;
    std::string error;
};

// Reads up to six parts from left to right over the defaults, so a short text keeps the rest:
// "2024-5" becomes 1 May 2024, 00:00:00. Since every dash is a separator, a part can't carry a
// minus sign; a leading dash gives an empty first part, which is an error.
ParsedDate ParseDashedDate(std::string_view text) {
    std::array<int, 6> parts = {1970, 1, 1, 0, 0, 0};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        size_t dash = text.find('-', start);
        std::string_view part = StringUtility::TrimWhiteSpace(text.substr(
            start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        // from_chars does not accept a plus sign, so one is dropped here to let "+5" read as 5.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use and still reports success, so `end`
        // has to be compared as well: "12a" would otherwise pass as 12. Overflow of an int arrives
        // through `error`.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
            std::string why(1, '\'');
            why.append(part).append("' is not an integer");
            return {std::nullopt, why};
        }
        parts[i] = value;
        // No further dash means this was the last part given; the remaining entries keep their
        // defaults.
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    using namespace std::chrono;
    auto [y, mo, d, h, mi, s] = parts;
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() knows the length of each month, leap years included: 2024-2-29 passes and 2023-2-29
    // does not.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || !ymd.ok())
        return {std::nullopt, "the date does not exist"};
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return {std::nullopt, "the time of day does not exist"};
    return {local_days(ymd) + hours(h) + minutes(mi) + seconds(s), {}};
}

// Both date converters report through here, so a bad text gives the same message whichever of them
// read it.
void LogDateError(std::string_view dateStr, const std::string& error) {
    GlobalInit::LogError("dateStr: " + std::string(dateStr) + ", convertDateTimeToSecond error:\n" +
                         error);
}

void PlaceUnder(engine::GameObject& child, engine::GameObject& parent) {
    // Parenting with `false` does not preserve the world pose, and the three local values are then
    // reset, so nothing of the child's earlier placement survives.
    child.SetActive(true);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(engine::Vector3::Zero());
    child.transform().SetLocalRotation(engine::Quaternion::Identity());
    child.transform().SetLocalScale(engine::Vector3::One());
}

// The rect transform of a UI child at zero anchored position; with `setAnchoredPos` and both
// anchor minimums below 0.1, also at zero offsets (so a stretched child fills its parent).
void PlaceRect(engine::GameObject& go, bool setAnchoredPos) {
    // An object with a plain transform has no anchors or offsets; it is left as PlaceUnder set it.
    auto* rt = dynamic_cast<engine::RectTransform*>(&go.transform());
    if (rt == nullptr) return;
    rt->anchoredPosition = {0, 0};
    if (setAnchoredPos && rt->anchorMin.x < 0.1f && rt->anchorMin.y < 0.1f) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

// A clone of `templ`, made directly under `parent` (so a UI parent gives it a rect transform)
// unless the parent lies inside the tree being copied; then at the root.
engine::GameObject* CloneFor(const engine::GameObject& templ, engine::Transform* parent) {
    // The root clone is only a starting point: each caller that has a parent sets it on the clone
    // afterwards, so the object ends up in the same place on either path.
    if (parent != nullptr && parent->IsChildOf(&templ.transform()))
        return engine::Instantiate(templ);
    return engine::Instantiate(templ, parent);
}

}  // namespace

// ---- numbers ----

bool Tools::FloatEqual(float l, float r, float inacc) {
    // The comparison is strict, so a difference of exactly `inacc` is not equal, and neither is
    // anything compared with NaN. With the default, 1 and 1.00005 match while 1 and 1.001 do not.
    return std::fabs(l - r) < inacc;
}

bool Tools::FloatFlagEqual(float l, float r) {
    return (l > 0 && r > 0) || (l < 0 && r < 0);
}

void Tools::Swap(int& p1, int& p2) {
    int t = p1;
    p1 = p2;
    p2 = t;
}

Tools::VectorDir Tools::GetVectorDir(engine::Vector3 v) {
    // X must be strictly larger than both others. Ties for the largest fall through: (3, 3, 1)
    // passes neither test and gives Z.
    if (v.x > v.y && v.x > v.z && v.x != v.z) return VectorDir::X;
    // Deliberate: Y when x is the smallest component, not when y is the largest.
    if (v.x < v.y && v.x < v.z) return VectorDir::Y;
    return VectorDir::Z;
}

// ---- building objects ----

engine::GameObject* Tools::Instantiate(const engine::GameObject* templ, engine::Transform* parent,
                                       engine::Vector3 localPos) {
    return Instantiate(templ, parent, localPos, engine::Quaternion::Identity(),
                       engine::Vector3::One());
}

engine::GameObject* Tools::Instantiate(const engine::GameObject* templ, engine::Transform* parent,
                                       engine::Vector3 localPos, engine::Quaternion localRotation,
                                       engine::Vector3 localScale) {
    if (templ == nullptr) return nullptr;
    engine::GameObject* go = engine::Instantiate(*templ);
    if (go == nullptr) return nullptr;
    // The parent comes first because the three values set next are relative to it.
    go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(localPos);
    go->transform().SetLocalRotation(localRotation);
    go->transform().SetLocalScale(localScale);
    return go;
}

engine::GameObject* Tools::instantiateUI(const engine::GameObject* templ,
                                         engine::Transform* parent) {
    if (templ == nullptr) return nullptr;
    engine::GameObject* go = engine::Instantiate(*templ);
    if (go != nullptr) go->transform().SetParent(parent, false);
    return go;
}

engine::GameObject* Tools::instantiateUI(const engine::GameObject* templ, engine::Transform* parent,
                                         engine::Vector3 localPos) {
    engine::GameObject* go = instantiateUI(templ, parent);
    if (go != nullptr) go->transform().SetLocalPosition(localPos);
    return go;
}

engine::GameObject* Tools::instantiateGuideUI(const engine::GameObject* uiElement,
                                              engine::Transform* parent, bool active) {
    if (uiElement == nullptr) return nullptr;
    engine::GameObject* go = CloneFor(*uiElement, parent);
    if (go == nullptr) return nullptr;
    go->transform().SetParent(parent, false);
    go->SetName(uiElement->name());
    // The copy only shows where the element is: it must neither animate nor be laid out.
    std::vector<engine::Animator*> animators;
    // The components are gathered into a list before the first is destroyed, so the loop does not
    // depend on how Destroy alters the object.
    go->GetComponents(animators);
    for (engine::Animator* a : animators)
        engine::Destroy(a);
    std::vector<engine::LayoutElement*> layouts;
    go->GetComponents(layouts);
    for (engine::LayoutElement* l : layouts)
        engine::Destroy(l);
    const engine::Transform& from = uiElement->transform();
    engine::Transform& to = go->transform();
    // The pose is copied from the element again because the clone may now sit under a different
    // parent; the values are local, so they match the element's numbers, not its place in the
    // world.
    to.SetLocalScale(from.localScale());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalPosition(from.localPosition());
    const auto* src = dynamic_cast<const engine::RectTransform*>(&from);
    if (auto* dst = dynamic_cast<engine::RectTransform*>(&to); src != nullptr && dst != nullptr) {
        // Needs a rect transform on both sides; otherwise the local pose above is all that is
        // copied. The offsets go last, once the anchors they are measured from and the pivot are
        // the element's.
        dst->anchoredPosition = src->anchoredPosition;
        dst->anchorMin = src->anchorMin;
        dst->anchorMax = src->anchorMax;
        dst->pivot = src->pivot;
        dst->SetOffsetMin(src->offsetMin());
        dst->SetOffsetMax(src->offsetMax());
    }
    go->SetActive(active);
    return go;
}

engine::RectTransform* Tools::InstantiateRectTransform(const engine::RectTransform* rTrans,
                                                       engine::Transform* parent,
                                                       engine::Vector2 anchorPos,
                                                       engine::Vector3 localScale) {
    if (rTrans == nullptr) return nullptr;
    engine::GameObject* go = CloneFor(rTrans->gameObject(), parent);
    if (go == nullptr) return nullptr;
    go->transform().SetParent(parent, false);
    auto* rt = dynamic_cast<engine::RectTransform*>(&go->transform());
    if (rt == nullptr) return nullptr;
    rt->SetLocalScale(localScale);
    rt->anchoredPosition = anchorPos;
    return rt;
}

void Tools::DestroyChildren(engine::Transform* root) {
    if (root == nullptr) return;
    const auto& children = root->children();
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once. `i` runs one above the index, so the unsigned counter ends at 0 without wrapping.
    for (size_t i = children.size(); i > 0; --i)
        engine::Destroy(&children[i - 1]->gameObject());
}

void Tools::AddUIChild(engine::GameObject* parent, engine::GameObject* child) {
    if (parent == nullptr || child == nullptr) return;
    // Only activates and places the child. Its layer, anchors and offsets stay as they were,
    // unlike with InstantiateAddUIChild.
    PlaceUnder(*child, *parent);
}

engine::GameObject* Tools::CreateAddUIChild(engine::GameObject* parent) {
    return CreateAddUIChild(parent, false, true);
}

engine::GameObject* Tools::CreateAddUIChild(engine::GameObject* parent, bool /*undo*/,
                                            bool setAnchoredPos) {
    // Without a parent there is nothing to place under or take a layer from, so a bare object is
    // returned and `setAnchoredPos` has no effect.
    if (parent == nullptr) return engine::GameObject::Create("GameObject");
    engine::GameObject* go =
        parent->world().CreateObject("GameObject", &parent->transform(), false, true);
    PlaceUnder(*go, *parent);
    go->SetLayer(parent->layer());
    PlaceRect(*go, setAnchoredPos);
    return go;
}

engine::GameObject* Tools::InstantiateAddUIChild(engine::GameObject* parent,
                                                 engine::GameObject* templ, bool setAnchoredPos,
                                                 bool instantiate) {
    if (templ == nullptr) return nullptr;
    // With `instantiate` false the template itself is moved and returned, so the caller's object
    // changes. Without a parent the placement below is skipped and the object keeps its own active
    // state, pose and layer.
    engine::GameObject* go =
        instantiate ? CloneFor(*templ, parent ? &parent->transform() : nullptr) : templ;
    if (go != nullptr && parent != nullptr) {
        PlaceUnder(*go, *parent);
        go->SetLayer(parent->layer());
        PlaceRect(*go, setAnchoredPos);
    }
    return go;
}

// ---- time text ----

std::string Tools::convertToMinuteTime(double milliTime) {
    // Whole milliseconds, so the hundredths come out exact (1230 ms shows 23, not 22).
    int64_t ms = milliTime > 0 ? static_cast<int64_t>(milliTime) : 0;
    // Minutes are not split into hours, so one hour shows as "60:00:00". For 83456 ms the parts
    // are 1, 23 and 45, giving "01:23:45".
    int64_t minutes = ms / 60000;
    int64_t seconds = (ms / 1000) % 60;
    int64_t hundredths = (ms % 1000) / 10;
    // 599999 ms is the last time with a one-digit minute: it shows as "09:59:99", and 600000 as
    // "10:00:00".
    std::string m = Padded(minutes, ms <= 599999);
    return m + ":" + TwoDigits(seconds) + ":" + TwoDigits(hundredths);
}

std::string Tools::convertToHourTime(int64_t milliTime) {
    int64_t ms = milliTime > 0 ? milliTime : 0;
    // These start values already serve a time below one minute; the branches replace them for
    // longer ones. 3725000 ms gives 1 hour, 62 - 60 = 2 minutes and 3725 - 62 * 60 = 5 seconds, so
    // "01:02:05". Part seconds are dropped, and hours may grow past two digits.
    int64_t hours = 0, minutes = 0, seconds = ms / 1000;
    if (ms >= 3600000) {
        hours = ms / 3600000;
        minutes = ms / 60000 - hours * 60;
        seconds = ms / 1000 - (ms / 60000) * 60;
    } else if (ms >= 60000) {
        minutes = ms / 60000;
        seconds = ms / 1000 - minutes * 60;
    }
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

int64_t Tools::convertDateTimeToSecond(std::string_view dateStr) {
    if (dateStr.empty()) return 0;
    ParsedDate parsed = ParseDashedDate(dateStr);
    if (!parsed.when) {
        LogDateError(dateStr, parsed.error);
        return 0;
    }
    // The parsed text is local time: Unix seconds are that, less the zone's offset.
    auto local = parsed.when->time_since_epoch();
    // With a zone two hours ahead of UTC, "1970-1-2" is 86400 local seconds, less 7200, so 79200.
    return std::chrono::duration_cast<std::chrono::seconds>(local - engine::Wall().UtcOffset())
        .count();
}

Tools::DateTime Tools::convertDateTimeToDateTime(std::string_view dateStr) {
    if (!dateStr.empty()) {
        ParsedDate parsed = ParseDashedDate(dateStr);
        if (parsed.when) return *parsed.when;
        LogDateError(dateStr, parsed.error);
    }
    // Reached for an empty text, silently, and for a bad one after it was logged. The cast cuts
    // the clock's reading down to the whole seconds that DateTime counts.
    auto now = engine::Wall().LocalNow().time_since_epoch();
    return DateTime(std::chrono::duration_cast<std::chrono::seconds>(now));
}

std::string Tools::convertSecondToDHMTime(int64_t second) {
    // Each part is what the larger unit leaves over: 93784 seconds are 1 day, then 7384 / 3600 = 2
    // hours, then 184 / 60 = 3 minutes, and the last 4 seconds are dropped. Input is not clamped
    // to 0 as in the millisecond converters.
    return std::to_string(second / 86400) + "d " + std::to_string((second % 86400) / 3600) + "h " +
           std::to_string((second % 3600) / 60) + "m";
}

std::string Tools::convertSecondToDHTime(int64_t second) {
    // Minutes are cut off, not rounded: 3599 seconds still read "0D 0H.".
    return std::to_string(second / 86400) + "D " + std::to_string((second % 86400) / 3600) + "H.";
}

int Tools::convertSecondToDTime(int64_t second) {
    // Counts completed days only, so 172799 seconds, one short of two days, give 1.
    return static_cast<int>(second / 86400);
}

// ---------------------------------------------------------------- sprites and textures

namespace {

std::shared_ptr<engine::Texture2D> CopyRect(const engine::Texture2D& source, engine::Rect r,
                                            engine::TextureFormat format, bool mipChain) {
    // Fractions are cut off, so a width of 31.8 copies 31 pixels. The same `w` and `h` size the
    // new texture and the block read from the source, which keeps the two pixel counts equal.
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    auto out = std::make_shared<engine::Texture2D>(w, h, format, mipChain);
    out->SetPixels(0, 0, w, h, source.GetPixels(x, y, w, h));
    out->Apply();
    return out;
}

}  // namespace

std::shared_ptr<engine::Sprite> Tools::TextureToSprite(
    const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                       static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
}

std::shared_ptr<engine::Texture2D> Tools::SpriteToTexture2D(
    const std::shared_ptr<engine::Sprite>& sp) {
    if (!sp || !sp->texture()) return nullptr;
    // Makes a new texture even when the sprite covers its whole source, so later writes to the
    // result leave the sprite's texture alone.
    return CopyRect(*sp->texture(), sp->rect(), sp->texture()->format(), false);
}

std::shared_ptr<engine::Texture2D> Tools::textureFromSprite(
    const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return nullptr;
    // Here the result is shared with the sprite, not copied, so writing to it also changes what
    // the sprite shows. The copy made below is independent, and is RGBA32 with mip maps whatever
    // the source's format.
    if (sprite->rect().width == static_cast<float>(sprite->texture()->width()))
        return sprite->texture();
    return CopyRect(*sprite->texture(), sprite->textureRect(), engine::TextureFormat::RGBA32, true);
}

}  // namespace XUtils
