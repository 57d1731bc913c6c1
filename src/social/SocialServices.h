// What the settings popup needs of the libraries above the screens: the own online record's
// name and its upload (the back-end client installs them), and the redeem request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "definitions/Goods.h"

struct SocialServices {
    using Done = std::function<void()>;
    // The own online record's name; none while there is no record.
    static inline std::function<std::optional<std::string>()> onlineName;
    // Uploads a new name to the own online record (nothing without a record).
    static inline std::function<void(const std::string& name)> uploadName;
    // The back end can be reached: an address is set and it has not been found down. Without
    // the hook the game plays offline: false.
    static inline std::function<bool()> backendReachable;
    // Sends a redeem code and handles its reply; `done` runs when the reply was handled.
    static inline std::function<void(const std::string& code, Done done)> verifyCDKey;
    // Shows the first social-login reward's tip with these goods (the tip layer installs it).
    static inline std::function<void(const std::vector<GoodsData>& goods)> showFirstLoginReward;
    // Shows the visitors' and minors' spending tip for a purchase that waits (the tip layer
    // installs it; without it the limits decide at once).
    static inline std::function<void(bool isVisitor, int age, int billingId)> showPayTip;
};
