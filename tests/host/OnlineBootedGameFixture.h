// The real game booted in the test's process against the loopback back end: the native layer
// answers the envelope encoder and the app id as the desktop stand-in does, the game's addresses
// point at the back end, and `Until` steps frames while its replies arrive.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "BootedGameFixture.h"
#include "engine/Http.h"
#include "native/Base64.h"
#include "online/TestBackend.h"

namespace hosttest {

class OnlineBootedGameTest : public BootedGameTest {
protected:
    explicit OnlineBootedGameTest(std::string folderPrefix)
        : BootedGameTest(std::move(folderPrefix)) {
        layer->Respond("encodeParams", [](const native::NativeArgs& args) {
            std::string text;
            if (!args.empty())
                if (const auto* t = std::get_if<std::optional<std::string>>(&args[0]); t && *t)
                    text = **t;
            return native::NativeResult::Ok(std::optional<std::string>(native::Base64Encode(text)));
        });
        layer->Respond("getConfig", [](const native::NativeArgs&) {
            return native::NativeResult::Ok(std::optional<std::string>("0"));  // the app id
        });
        overrides = {"clearTrack=true", "backendUrlA=" + backend.BaseA(),
                     "backendUrlB=" + backend.BaseB(), "backendServiceUrl=" + backend.BaseC()};
    }

    // Frames until `done` (at most `frames`), letting the loopback replies arrive in between.
    template <class F>
    bool Until(F done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine::Http::WaitForActivity(5);
            game->Frame();
        }
        return done();
    }

    onlinetest::TestBackend backend{"plinth", "0"};
};

}  // namespace hosttest
