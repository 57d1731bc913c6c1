// A second analytics event sender, present but called by nothing. OnEvent posts appid (the
// back-end client's), uid, every non-empty event field, version, pubchase and num_count to the
// setting "trackEventServerUrl" + "/api/Dot/OnEventVer" through the back-end client's request
// host; the values go unchanged and the reply is only logged.
#pragma once

#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "native/Singleton.h"

// Instance() and ResetInstance() come from native::Singleton.
class OzmiTrackEvent : public native::Singleton<OzmiTrackEvent> {
public:
// clang-format off
#define OZMI_TRACK_EVENT_REQUEST_COMMAND(X) \
    X(OnEvent, 0) \
    X(StartLevel, 1) \
    X(LevelSuccess, 2) \
    X(LevelFailed, 3) \
    X(LevelRestart, 4) \
    X(LevelPropCount, 5)
    // clang-format on
    ENGINE_NESTED_ENUM(RequestCommand, OZMI_TRACK_EVENT_REQUEST_COMMAND)
#define OZMI_TRACK_EVENT_PURCHASE_TYPE(X) X(RecordNo, 0) X(RecordYes, 1)
    ENGINE_NESTED_ENUM(PurchaseType, OZMI_TRACK_EVENT_PURCHASE_TYPE)

    OzmiTrackEvent();

    // Does nothing for an empty uid.
    void OnEvent(std::string_view uniqueUid, std::string_view event1, std::string_view event2,
                 std::string_view event3, PurchaseType purchaseType, int countRecord);
    // ServerUrl followed by the command's path.
    std::string GetUrl(RequestCommand command) const;

    std::string ServerUrl;
};
