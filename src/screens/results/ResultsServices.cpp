/*
 * Empties the shared static hooks, so WeeklyBest takes its fallback answers.
 */
#include "screens/results/ResultsServices.h"

void ResultsServices::ClearAll() {
    submitWeekScore = {};
    weekDate = {};
    weekDateAt = {};
    weekKnown = {};
    uploadRunRecord = {};
    pickFoodBasket = {};
    onCoinsPaid = {};
}
