// Pieces the game's cloud clients (OzmiCloud, OzmiCloudNew, QuelmCloud) share to build their
// requests: the ids made when the device has none, ids read once from the native layer, the
// ranking period field and the plain gets of the public lookup services.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"

namespace native {

// The shortest decimal text that reads back as the same number.
std::string DecimalText(double value);

// "uid" followed by the seconds, with fraction, from local-time 1970-01-01 to now.
std::string LocalClockUid();

// `kept`, first filled from SorvoSdk::GetConfig(configId) when it is empty.
const std::string& ConfigOnce(std::string& kept, int configId);

// The first non-empty of `month`, `week` and `day` as a field of that name; none when all are
// empty.
void AddPeriod(engine::HttpForm& form, std::string_view month, std::string_view week,
               std::string_view day);

// Gets `url` (a public lookup service). On success `listener` (if any) gets the reply text; on an
// error `onError` gets the transfer's error text and `listener` is not called.
engine::Routine LookupRequest(std::string url, std::function<void(const std::string&)> onError,
                              ReplyCallback listener);

}  // namespace native
