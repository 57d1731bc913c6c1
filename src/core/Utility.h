// Version comparison, digit counting and setting a layer on a whole tree.
#pragma once

#include <string_view>

#include "engine/GameObject.h"

class Utility {
public:
    Utility() = delete;

    // Compares dotted versions part by part as integers (a missing part counts as 0): the
    // difference of the first unequal pair (left - right), or 0 when all are equal.
    static int CompareVersions(std::string_view leftVersion, std::string_view rightVersion);
    // The number of decimal digits, 1 for 0; a negative number counts its digits without the sign.
    static int NumberOfDigits(int number);
    // Sets the layer of the object and of all its descendants, depth first.
    static void SetLayerRecursively(engine::Transform* t, int layer);
};
