// The bubbles a towed runner spits out after a centre hit: the towed table names the spitting
// hit clip for every character, and the bubbles' timer shows them from frame 50 of the clip
// until the clip's length has passed.
#include <gtest/gtest.h>

#include <vector>

#include "character/CharacterNameTables.h"
#include "character/view/CharacterRendering.h"

namespace {

using Step = CharacterRendering::TuPaoPao::Step;

TEST(SharkBubblesTest, EveryCharacterTowedByTheSharkTakesItsCentreHitAsTheSpittingClip) {
    for (const CharacterType type : character::PlayableCharacters()) {
        SCOPED_TRACE(static_cast<int>(type));
        const character::CharacterClips& data = character::CharacterClipData(type);
        character::Animations a = character::MakeNameTables(data).animations;
        EXPECT_NE(a.HIT_MID, character::NameList{"WaterSkiing_death_egg"});
        character::SwitchToSharkRun(a, data);
        EXPECT_EQ(a.HIT_MID, character::NameList{"WaterSkiing_death_egg"});
        EXPECT_EQ(a.HIT_MID.front(), CharacterRendering::kSpitClip);
    }
}

TEST(SharkBubblesTest, TheBubblesShowFromTheirFrameUntilTheClipsLengthHasPassed) {
    struct Case {
        const char* name;
        float alltime, showAt, frame;
        std::vector<Step> steps;  // up to and including the stop
    };
    const Step W = Step::Wait, S = Step::Show, X = Step::Stop;
    for (const Case& c :
         {Case{"shown halfway, stopped after the clip", 1, 0.5f, 0.25f, {W, S, W, W, X}},
          Case{"a mark at the start shows at once", 1, 0, 0.25f, {S, W, W, W, X}},
          Case{"a clip shorter than the mark never shows", 0.5f, 0.75f, 0.25f, {W, W, X}},
          Case{"a clip of no length ends in its first step", 0, 0.5f, 0.25f, {X}},
          Case{"one long frame shows and the next stops", 1, 0.5f, 2, {S, X}}}) {
        SCOPED_TRACE(c.name);
        CharacterRendering::TuPaoPao t;
        t.alltime = c.alltime;
        t.showAt = c.showAt;
        std::vector<Step> seen;
        for (int i = 0; i < 20; ++i) {
            seen.push_back(t.Advance(c.frame));
            if (seen.back() == Step::Stop) break;
        }
        EXPECT_EQ(seen, c.steps);
        // Done is done: a later step stops again and never shows.
        EXPECT_EQ(t.Advance(c.frame), Step::Stop);
    }
}

}  // namespace
