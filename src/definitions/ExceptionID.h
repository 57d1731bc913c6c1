// Where a reported exception was caught: the id of an exception report sent to the back end.
#pragma once

#include "engine/Enum.h"

// clang-format off
#define EXCEPTION_ID_MEMBERS(X) \
    X(UnHandled, 0) \
    X(StartNewRun, 1) \
    X(Intro1, 2) \
    X(Intro2, 3) \
    X(Intro3, 4) \
    X(ExceptionGoGameOver, 5)
// clang-format on
ENGINE_ENUM(ExceptionID, EXCEPTION_ID_MEMBERS)
