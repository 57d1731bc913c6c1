// Connects the back-end client to the game: the global controller's back-end entries, the
// local store's server-time, battle-pass and country requests, the week date, the uploads of the
// own online record and of exception reports, the transport's server-down test, and the results
// screen's weekly score submission, week date and run record upload, and the download of player
// pictures (AsyncImageDownload), and the settings popup's redeem codes (RedeemCodes).
#pragma once

namespace online {

// Installs every service above; called once at start-up (and by tests).
void RegisterOnlineComponents();

}  // namespace online
