/*
 * Checks a fixed-capacity ring queue with small hand-traced cases, then against a std::deque over
 * 500 random steps for each of three capacities. Index 0 is the oldest element still held, so
 * indexing follows queue order while ToString follows storage order. Popping or peeking at an
 * empty int queue is expected to give 0.
 */
#include "core/CircleQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "core/GlobalInit.h"
#include "engine/Log.h"

namespace {

TEST(CircleQueueTest, AFullQueueOverwritesItsOldestElement) {
    CircleQueue<int> q(3);
    // The fourth push finds the queue full, so 1 is dropped and 2, 3, 4 remain.
    for (int v : {1, 2, 3, 4})
        q.Push(v);
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q[0], 2);
    EXPECT_EQ(q[2], 4);
    EXPECT_EQ(q.FrontValue(), 2);
    EXPECT_EQ(q.TailValue(), 4);
    EXPECT_EQ(q.Pop(), 2);
    EXPECT_EQ(q.Count(), 2);
    EXPECT_EQ(q.FrontValue(), 3);
}

TEST(CircleQueueTest, ToStringListsEveryStorageSlotInStorageOrder) {
    CircleQueue<float> q(3);
    q.Push(1);
    q.Push(2);
    EXPECT_EQ(q.ToString(), "CircleQueue{ 1, 2, 0 }");
    q.Push(3.5f);
    q.Push(4);  // overwrites slot 0
    EXPECT_EQ(q.ToString(), "CircleQueue{ 4, 2, 3.5 }");
    // The oldest element is now 2 in slot 1, so that is the slot cleared.
    q.Pop();  // the popped slot is reset
    EXPECT_EQ(q.ToString(), "CircleQueue{ 4, 0, 3.5 }");
}

TEST(CircleQueueTest, AnEmptyQueueYieldsTheDefaultValue) {
    CircleQueue<int> q(2);
    // A non-zero start shows that a failed Pop still writes the default into its argument.
    int out = 42;
    EXPECT_FALSE(q.Pop(out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(q.Pop(), 0);
    EXPECT_EQ(q.FrontValue(), 0);
    EXPECT_EQ(q.TailValue(), 0);
    q.Push(5);
    EXPECT_TRUE(q.Pop(out));
    EXPECT_EQ(out, 5);
    EXPECT_EQ(q.TailValue(), 0);
}

TEST(CircleQueueTest, ACapacityBelowOneIsLoggedAndMadeOne) {
    bool saved = GlobalInit::showDebugUnEditor;
    // The constructor does the logging, so the flag and the capture must be in place before the
    // queue is built.
    GlobalInit::showDebugUnEditor = true;
    engine::LogCapture log;
    CircleQueue<int> q(0);
    GlobalInit::showDebugUnEditor = saved;
    EXPECT_TRUE(log.Contains("capacity 0 is too small"));
    EXPECT_EQ(q.Capacity(), 1);
    q.Push(1);
    q.Push(2);
    EXPECT_EQ(q.Count(), 1);
    EXPECT_EQ(q[0], 2);
}

// Random pushes and pops against a bounded double-ended queue that drops its front when full.
TEST(CircleQueueTest, MatchesABoundedQueueOverManyWrapArounds) {
    for (int cap : {1, 2, 5}) {
        CircleQueue<int> q(cap);
        std::deque<int> model;
        // Seeding with the capacity gives the same sequence on every run, so a failing step can be
        // reproduced.
        std::mt19937 random(static_cast<unsigned>(cap));
        for (int step = 0; step < 500; ++step) {
            // About two steps in three push, which keeps the queue near full and makes it wrap
            // often.
            if (random() % 3 != 0) {
                q.Push(step);
                model.push_back(step);
                if (static_cast<int>(model.size()) > cap) model.pop_front();
            } else {
                int expected = model.empty() ? 0 : model.front();
                if (!model.empty()) model.pop_front();
                ASSERT_EQ(q.Pop(), expected) << "cap " << cap << " step " << step;
            }
            ASSERT_EQ(q.Count(), static_cast<int>(model.size()));
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(q[static_cast<int>(i)], model[i]);
            ASSERT_EQ(q.FrontValue(), model.empty() ? 0 : model.front());
            ASSERT_EQ(q.TailValue(), model.empty() ? 0 : model.back());
        }
    }
}

}  // namespace
