// The track's shared kinds: what a piece is for, the remote-configuration letters that switch
// pieces on and off, and the checkpoint record of a piece.
#pragma once

#include <string_view>

#include "engine/Enum.h"
#include "engine/Reflect.h"

#define TRACK_PIECE_TYPE(X)                                                             \
    X(Normal, 0)                                                                        \
    X(Tutorial, 1)                                                                      \
    X(Jetpack, 2)                                                                       \
    X(Jetpacklanding, 3) X(SubsceneTransition, 4) X(CityTransition, 5) X(Transition, 6) \
        X(TransitionEnd, 7) X(CurvedRunWay, 8) X(Bonus, 9)
ENGINE_ENUM(TrackPieceType, TRACK_PIECE_TYPE)
inline constexpr int kTrackPieceTypeCount = 10;

// Which city a transition enters; the value is also that city's order.
#define CITY_TRANSITION_TYPE(X) \
    X(MainCity_Enter, 0)        \
    X(Boss_Enter, 1)            \
    X(WestCity_Enter, 2)        \
    X(WaterCity_Enter, 3) X(FallingCity_Enter, 4) X(ForestCity_Enter, 5) X(WallCity_Enter, 6)
ENGINE_ENUM(CityTransitionType, CITY_TRANSITION_TYPE)

// The letter of a normal piece (TrackRemoteConfigType) or of a sub-scene transition piece
// (TrackRemote_SubsceneConfigType): Z first, then A to Y. The member name is the letter matched
// against the remote configuration.
#define TRACK_REMOTE_CONFIG_TYPE(LETTER)                                                        \
    LETTER(Z, 0)                                                                                \
    LETTER(A, 1)                                                                                \
    LETTER(B, 2) LETTER(C, 3) LETTER(D, 4) LETTER(E, 5) LETTER(F, 6) LETTER(G, 7) LETTER(H, 8)  \
        LETTER(I, 9) LETTER(J, 10) LETTER(K, 11) LETTER(L, 12) LETTER(M, 13) LETTER(N, 14)      \
            LETTER(O, 15) LETTER(P, 16) LETTER(Q, 17) LETTER(R, 18) LETTER(S, 19) LETTER(T, 20) \
                LETTER(U, 21) LETTER(V, 22) LETTER(W, 23) LETTER(X, 24) LETTER(Y, 25)
ENGINE_ENUM(TrackRemoteConfigType, TRACK_REMOTE_CONFIG_TYPE)
using TrackRemote_SubsceneConfigType = TrackRemoteConfigType;

// A restart point on a piece: its height and its distance within the piece.
struct TrackCheckPoint {
    float y = 0;
    float Z = 0;
    static void Reflect(engine::FieldList<TrackCheckPoint>& f) {
        f("y", &TrackCheckPoint::y)("Z", &TrackCheckPoint::Z);
    }
};
