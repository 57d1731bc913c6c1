// A native layer for tests: it records every call on the entry class, answers from a script
// (or with the plain default of the result kind), can fail or throw on chosen methods, and posts
// callback texts to the listener as a phone would.
//
//   auto layer = std::make_shared<native::ScriptedNativeLayer>();
//   layer->Answer("hasRewardAd", true);
//   native::SetNativeLayer(layer);
//   SorvoSdk::Instance().Init();
//   ...
//   EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
//   layer->Post("onReceiveReward", "0|5|revive");   // delivered at the next frame's start
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "native/NativeLayer.h"

namespace native {

class ScriptedNativeLayer final : public NativeLayer {
public:
    struct Call {
        std::string method;
        NativeArgs args;
        NativeKind resultKind;
    };

    ScriptedNativeLayer();

    std::shared_ptr<NativeClass> FindClass(std::string_view qualifiedName) override;

    // What FindClass finds: the entry and player classes under the names of the settings.
    void SetHasEntryClass(bool has);
    void SetHasActivity(bool has);

    // Every later call of `method` answers `value`.
    void Answer(std::string method, NativeValue value);
    // Every later call of `method` answers what `responder` makes of its arguments (a query
    // whose answer depends on them, such as "getConfig").
    using Responder = std::function<NativeResult(const NativeArgs&)>;
    void Respond(std::string method, Responder responder);
    // Every later call of `method` fails with `error` (a missing method, a native fault).
    void Fail(std::string method, std::string error);
    // Every later call of `method` throws, as a misbehaving binding might.
    void Throw(std::string method);

    // The calls on the entry class so far, in order ("onCreate" included).
    const std::vector<Call>& Calls() const;
    std::vector<std::string> MethodNames() const;
    int CallCount(std::string_view method) const;
    // The last call of `method`; nullptr when there was none.
    const Call* LastCall(std::string_view method) const;
    void ClearCalls();

    // Posts a callback text to the object "SorvoSdkListener".
    static void Post(std::string method, std::string text);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace native
