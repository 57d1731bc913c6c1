#include "screens/results/ResultsServices.h"

void ResultsServices::ClearAll() {
    submitWeekScore = {};
    weekDate = {};
    uploadRunRecord = {};
    pickFoodBasket = {};
    onCoinsPaid = {};
}
