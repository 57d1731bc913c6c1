/*
 * Builds one analytics form per event and sends it through QuelmHttpHelper. The application id
 * comes from QuelmCloud and the version from SorvoSdk, while the server address is read from the
 * settings once, at construction. The caller gets no result back, whether the event was sent or
 * dropped.
 */
#include "native/OzmiTrackEvent.h"

#include "core/GlobalInit.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "native/FormRequest.h"
#include "native/QuelmCloud.h"
#include "native/QuelmHttpHelper.h"
#include "native/SorvoSdk.h"

OzmiTrackEvent::OzmiTrackEvent() : ServerUrl(engine::Settings::GetString("trackEventServerUrl")) {}

std::string OzmiTrackEvent::GetUrl(RequestCommand command) const {
    switch (command) {
        case RequestCommand::OnEvent:
            return ServerUrl + "/api/Dot/OnEventVer";
        case RequestCommand::StartLevel:
            return ServerUrl + "/api/Dot/StartLevelVer";
        case RequestCommand::LevelSuccess:
            return ServerUrl + "/api/Dot/LevelSuccessVer";
        case RequestCommand::LevelFailed:
            return ServerUrl + "/api/Dot/LevelFailedVer";
        case RequestCommand::LevelRestart:
            return ServerUrl + "/api/Dot/LevelRestartVer";
        case RequestCommand::LevelPropCount:
            return ServerUrl + "/api/Dot/LevelPopCountVer";
    }
    // Reached only by a value outside the enumeration, since each named command returns above; the
    // result is then the bare server address.
    return ServerUrl;
}

void OzmiTrackEvent::OnEvent(std::string_view uniqueUid, std::string_view event1,
                             std::string_view event2, std::string_view event3,
                             PurchaseType purchaseType, int countRecord) {
    if (uniqueUid.empty()) return;
    engine::HttpForm form;
    form.Add("appid", QuelmCloud::Instance().GetAppid());
    form.Add("uid", std::string(uniqueUid));
    // An empty text leaves its key out instead of sending an empty value, and each is tested
    // separately: with "a", "" and "c" the form holds event1 and event3.
    if (!event1.empty()) form.Add("event1", std::string(event1));
    if (!event2.empty()) form.Add("event2", std::string(event2));
    if (!event3.empty()) form.Add("event3", std::string(event3));
    form.Add("version", SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_VERSION_CODE));
    form.Add("pubchase", std::to_string(engine::EnumInt(purchaseType)));
    form.Add("num_count", std::to_string(countRecord));
    QuelmHttpHelper* host = QuelmHttpHelper::Instance();
    // Without a world there is no host, and the event is dropped without a log line.
    if (host == nullptr) return;
    host->MakeRequest(
        GetUrl(RequestCommand::OnEvent),
        [](const std::optional<std::string>& reply) {
            GlobalInit::Log("OzmiTrackEvent.OnEvent: " + native::ReplySummary(reply));
        },
        std::move(form));
}
