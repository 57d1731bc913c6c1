/*
 * Holds the process-wide choice of native layer and the helpers that build, classify and print the
 * values passed through it. The desktop layer is created on first use, unless a layer was set
 * before.
 */
#include "native/NativeLayer.h"

#include "engine/Settings.h"
#include "native/DesktopNativeLayer.h"

namespace native {

namespace {

struct LayerSlot {
    // Tells "nothing chosen yet" from "null chosen on purpose": after SetNativeLayer(nullptr) the
    // flag is true, so CurrentNativeLayer() returns null and does not create the desktop layer.
    bool chosen = false;
    std::shared_ptr<NativeLayer> layer;
};

LayerSlot& Slot() {
    static LayerSlot slot;
    return slot;
}

}  // namespace

// The cast works only while the enum values match the variant's alternative positions; int32_t,
// for example, is alternative 2 and Int is 2.
NativeKind KindOf(const NativeValue& value) {
    return static_cast<NativeKind>(value.index());
}

NativeValue Text(std::string_view text) {
    return NativeValue(std::optional<std::string>(std::string(text)));
}

// Floating-point values print with six decimals, as std::to_string does, so a float of 1.5 ends in
// "1.500000". A monostate prints its kind name alone.
std::string Describe(const NativeValue& value) {
    std::string out(engine::EnumName(KindOf(value)));
    if (const auto* t = std::get_if<std::optional<std::string>>(&value))
        return out + (t->has_value() ? " \"" + **t + "\"" : " null");
    if (const auto* i = std::get_if<int32_t>(&value)) return out + " " + std::to_string(*i);
    if (const auto* l = std::get_if<int64_t>(&value)) return out + " " + std::to_string(*l);
    if (const auto* b = std::get_if<bool>(&value)) return out + (*b ? " true" : " false");
    if (const auto* f = std::get_if<float>(&value)) return out + " " + std::to_string(*f);
    if (const auto* d = std::get_if<double>(&value)) return out + " " + std::to_string(*d);
    if (const auto* o = std::get_if<NativeObject>(&value))
        return out + " #" + std::to_string(o->id);
    return out;
}

std::string EntryClassName() {
    return engine::Settings::GetString("nativeEntryClass", "com.cityrunner.services.NativeEntry");
}

std::string PlayerClassName() {
    return engine::Settings::GetString("nativePlayerClass", "com.cityrunner.app.GameActivity");
}

std::shared_ptr<NativeLayer> CurrentNativeLayer() {
    LayerSlot& s = Slot();
    if (!s.chosen) {
        s.chosen = true;
        s.layer = std::make_shared<DesktopNativeLayer>();
    }
    return s.layer;
}

void SetNativeLayer(std::shared_ptr<NativeLayer> layer) {
    Slot().chosen = true;
    Slot().layer = std::move(layer);
}

void ResetNativeLayer() {
    Slot().chosen = false;
    Slot().layer.reset();
}

}  // namespace native
