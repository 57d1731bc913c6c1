#include "native/CloudFields.h"

#include <charconv>
#include <chrono>
#include <memory>

#include "engine/Time.h"
#include "native/SorvoSdk.h"

namespace native {

std::string DecimalText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string LocalClockUid() {
    double seconds =
        std::chrono::duration<double>(engine::Wall().LocalNow().time_since_epoch()).count();
    return "uid" + DecimalText(seconds);
}

const std::string& ConfigOnce(std::string& kept, int configId) {
    if (kept.empty()) kept = SorvoSdk::Instance().GetConfig(configId);
    return kept;
}

void AddPeriod(engine::HttpForm& form, std::string_view month, std::string_view week,
               std::string_view day) {
    if (!month.empty())
        form.Add("month", std::string(month));
    else if (!week.empty())
        form.Add("week", std::string(week));
    else if (!day.empty())
        form.Add("day", std::string(day));
}

engine::Routine LookupRequest(std::string url, std::function<void(const std::string&)> onError,
                              ReplyCallback listener) {
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(url);
    co_await request;
    if (!request->error().empty()) {
        if (onError) onError(request->error());
        co_return;
    }
    if (listener) listener(request->text());
}

}  // namespace native
