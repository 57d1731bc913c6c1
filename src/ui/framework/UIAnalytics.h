// An analytics event of the screens: sent to the native tracker and to the analytics service.
#pragma once

#include <string_view>

namespace ui {

void SendEvent(std::string_view name);
// The native tracker only.
void TrackOnly(std::string_view name);

}  // namespace ui
