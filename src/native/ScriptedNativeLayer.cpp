/*
 * Plays the native side from a script held in one State, which the layer shares with each entry
 * class it hands out. Answers set on the layer therefore reach a class object fetched earlier, and
 * the calls made on that object show up in the layer's list. The player class is separate: it
 * offers only the current activity and records nothing.
 */
#include "native/ScriptedNativeLayer.h"

#include <stdexcept>

#include "native/NativeMessages.h"

namespace native {

// Owned jointly by the layer and its entry classes, so a class object stays usable after the layer
// is gone. The std::less<> comparators let the maps be searched with a string_view without
// building a string.
struct ScriptedNativeLayer::State {
    bool hasEntryClass = true;
    bool hasActivity = true;
    std::vector<Call> calls;
    // Answer and Fail both write here, so for one method the later of the two wins.
    std::map<std::string, NativeResult, std::less<>> script;
    std::map<std::string, Responder, std::less<>> responders;
    std::map<std::string, bool, std::less<>> throws;
};

namespace {

NativeValue DefaultOf(NativeKind kind) {
    switch (kind) {
        case NativeKind::Text:
            // A present but empty text, which a caller can tell from a missing one (nullopt).
            return std::optional<std::string>("");
        case NativeKind::Int:
            return int32_t{0};
        case NativeKind::Long:
            return int64_t{0};
        case NativeKind::Bool:
            return false;
        case NativeKind::Float:
            return 0.0f;
        case NativeKind::Double:
            return 0.0;
        case NativeKind::Object:
            return NativeObject{};
        case NativeKind::Void:
            break;
    }
    return std::monostate{};
}

class ScriptedEntryClass final : public NativeClass {
public:
    explicit ScriptedEntryClass(std::shared_ptr<ScriptedNativeLayer::State> state)
        : state_(std::move(state)) {}

    NativeResult CallStatic(std::string_view method, const NativeArgs& args,
                            NativeKind kind) override {
        // Recorded before anything can throw or fail, so the list also holds the calls that went
        // wrong.
        state_->calls.push_back({std::string(method), args, kind});
        // The order sets the precedence: a throw beats a responder, and a responder beats a
        // scripted result. After Respond, an Answer or Fail for the same method therefore has no
        // effect.
        if (state_->throws.contains(method))
            throw std::runtime_error("scripted fault in " + std::string(method));
        if (auto it = state_->responders.find(method); it != state_->responders.end())
            return it->second(args);
        if (auto it = state_->script.find(method); it != state_->script.end()) return it->second;
        return NativeResult::Ok(DefaultOf(kind));
    }
    NativeResult GetStatic(std::string_view field, NativeKind /*kind*/) override {
        return NativeResult::Fail("no static field " + std::string(field));
    }

private:
    std::shared_ptr<ScriptedNativeLayer::State> state_;
};

class ScriptedPlayerClass final : public NativeClass {
public:
    NativeResult CallStatic(std::string_view method, const NativeArgs& /*args*/,
                            NativeKind /*kind*/) override {
        return NativeResult::Fail("no method " + std::string(method));
    }
    NativeResult GetStatic(std::string_view field, NativeKind kind) override {
        if (field == "currentActivity" && kind == NativeKind::Object)
            return NativeResult::Ok(NativeObject{7});
        return NativeResult::Fail("no static field " + std::string(field));
    }
};

}  // namespace

ScriptedNativeLayer::ScriptedNativeLayer() : state_(std::make_shared<State>()) {}

std::shared_ptr<NativeClass> ScriptedNativeLayer::FindClass(std::string_view qualifiedName) {
    // The flags are read at lookup, so changing one affects later FindClass calls but not class
    // objects already handed out.
    if (qualifiedName == EntryClassName() && state_->hasEntryClass)
        return std::make_shared<ScriptedEntryClass>(state_);
    if (qualifiedName == PlayerClassName() && state_->hasActivity)
        return std::make_shared<ScriptedPlayerClass>();
    return nullptr;
}

void ScriptedNativeLayer::SetHasEntryClass(bool has) {
    state_->hasEntryClass = has;
}

void ScriptedNativeLayer::SetHasActivity(bool has) {
    state_->hasActivity = has;
}

void ScriptedNativeLayer::Answer(std::string method, NativeValue value) {
    state_->script[std::move(method)] = NativeResult::Ok(std::move(value));
}

void ScriptedNativeLayer::Respond(std::string method, Responder responder) {
    state_->responders[std::move(method)] = std::move(responder);
}

void ScriptedNativeLayer::Fail(std::string method, std::string error) {
    state_->script[std::move(method)] = NativeResult::Fail(std::move(error));
}

void ScriptedNativeLayer::Throw(std::string method) {
    state_->throws[std::move(method)] = true;
}

// Refers to the live list, which grows with later calls and is emptied by ClearCalls; copy it to
// keep a snapshot.
const std::vector<ScriptedNativeLayer::Call>& ScriptedNativeLayer::Calls() const {
    return state_->calls;
}

std::vector<std::string> ScriptedNativeLayer::MethodNames() const {
    std::vector<std::string> names;
    for (const Call& c : state_->calls)
        names.push_back(c.method);
    return names;
}

int ScriptedNativeLayer::CallCount(std::string_view method) const {
    int n = 0;
    for (const Call& c : state_->calls)
        n += c.method == method;
    return n;
}

// Searches from the newest call back. The pointer leads into the list itself, so a later recorded
// call or ClearCalls can leave it dangling.
const ScriptedNativeLayer::Call* ScriptedNativeLayer::LastCall(std::string_view method) const {
    for (auto it = state_->calls.rbegin(); it != state_->calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

void ScriptedNativeLayer::ClearCalls() {
    state_->calls.clear();
}

// Goes straight to NativeMessages and touches no State, so the post itself does not appear in
// Calls.
void ScriptedNativeLayer::Post(std::string method, std::string text) {
    NativeMessages::Post("SorvoSdkListener", std::move(method), std::move(text));
}

}  // namespace native
