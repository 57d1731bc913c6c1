/*
 * Passes events on by name alone; the remaining arguments go out as empty strings and zeros.
 */
#include "ui/framework/UIAnalytics.h"

#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"

namespace ui {

void SendEvent(std::string_view name) {
    SorvoSdk::Instance().TrackEvent(name, "");
    OzmiCloud::Instance().Statistics("", "", name, 0, 0);
}

void TrackOnly(std::string_view name) {
    SorvoSdk::Instance().TrackEvent(name, "");
}

}  // namespace ui
