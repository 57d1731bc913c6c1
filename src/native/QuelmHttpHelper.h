// The back-end client's request host: a component on a persistent object "QuelmHttpHelper"
// that posts a form (a plain get when it is empty) and hands the reply text to a callback.
// While the back end is flagged as down, or for an empty address, it answers nothing at once.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "native/FormRequest.h"

class QuelmHttpHelper : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "QuelmHttpHelper";

    // The one already set, else one found in the loaded scenes, else a new one. nullptr when no
    // world exists.
    static QuelmHttpHelper* Instance();

    void Awake() override;  // becomes the instance when none is set; survives scene loads

    // Fields are sent in insertion order; the callback gets the reply text, or nothing when the
    // transfer failed. No retry.
    void MakeRequest(std::string url, native::ReplyCallback callback, engine::HttpForm param);

private:
    static engine::Ref<QuelmHttpHelper> instance_;
};
