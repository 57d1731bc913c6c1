// The per-run revive bookkeeping: the gem price of the next revive, which starts at 4 each
// run and doubles with every revive of the run (4, 8, 16, 32).
#pragma once

struct SaveMeManager {
    static inline int _numberOfUsedKeysInCurrentRun = 1;
    // Set while the revive popup is up; the run controller holds its speed clock meanwhile.
    static bool& IS_PURCHASE_RUNNING_INGAME();
    static inline bool IS_PURCHASE_MADE_FROM_INGAME = false;

    // A purchase started from the run's revive offer failed: the offer open below is declined
    // (the run ends) without closing it, and the purchase mark is cleared. The caller closes
    // the offer. Nothing else when no offer is open or it is already settled.
    static void SkipReviveIfPurchaseFailed();

    static void ResetSaveMeForNewRun() { _numberOfUsedKeysInCurrentRun = 4; }
    static int GetNumberOfKeysToSaveMe() { return _numberOfUsedKeysInCurrentRun; }
    static void IncrementNumberOfUsedKeys() {
        _numberOfUsedKeysInCurrentRun =
            _numberOfUsedKeysInCurrentRun <= 0 ? 4 : _numberOfUsedKeysInCurrentRun * 2;
    }
    // Whether the dying state offers a revive at this price: below 50, below 16 while the
    // tutorial runs (step below 18).
    static bool OffersRevive(int tutorialStep) {
        return _numberOfUsedKeysInCurrentRun < (tutorialStep < 18 ? 16 : 50);
    }
};
