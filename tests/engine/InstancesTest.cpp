// The enabled-instances list keeps the order things were enabled in whichever end they leave
// from, and a teardown in creation order empties it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Instances.h"

namespace {

struct Thing {
    int id;
};

std::vector<int> Ids() {
    std::vector<int> out;
    for (const Thing* t : engine::Instances<Thing>::All()) out.push_back(t->id);
    return out;
}

TEST(InstancesTest, RemovalsFromEitherEndOrTheMiddleKeepTheEnabledOrder) {
    std::vector<Thing> things(200);
    for (int i = 0; i < 200; ++i) things[static_cast<size_t>(i)].id = i;
    for (Thing& t : things) engine::Instances<Thing>::Add(&t);

    // The oldest hundred leave first, past the point where the dead front is dropped.
    for (int i = 0; i < 100; ++i) engine::Instances<Thing>::Remove(&things[static_cast<size_t>(i)]);
    engine::Instances<Thing>::Remove(&things[150]);               // from the middle
    engine::Instances<Thing>::Remove(&things[199]);               // the newest
    engine::Instances<Thing>::Remove(&things[150]);               // not listed: nothing
    engine::Instances<Thing>::Add(&things[5]);                    // back, as the newest

    std::vector<int> expected;
    for (int i = 100; i < 199; ++i)
        if (i != 150) expected.push_back(i);
    expected.push_back(5);
    EXPECT_EQ(Ids(), expected);

    for (int i = 100; i < 200; ++i) engine::Instances<Thing>::Remove(&things[static_cast<size_t>(i)]);
    EXPECT_EQ(Ids(), std::vector<int>{5});
    engine::Instances<Thing>::Remove(&things[5]);
    EXPECT_TRUE(engine::Instances<Thing>::All().empty());
    engine::Instances<Thing>::Add(&things[7]);
    EXPECT_EQ(Ids(), std::vector<int>{7});
    engine::Instances<Thing>::Remove(&things[7]);
}

}  // namespace
