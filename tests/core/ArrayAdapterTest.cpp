/*
 * Checks the list adapter, which works directly on a shared vector instead of a copy, so that
 * changes made by either side are seen by the other. Bad indexes are logged as errors and leave
 * the list alone, and an adapter given no list works on an empty one of its own.
 */
#include "core/ArrayAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Log.h"

namespace {

class ArrayAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives the test, so its old value is kept here and put back
        // in TearDown.
        saved_ = GlobalInit::showDebugUnEditor;
        GlobalInit::showDebugUnEditor = true;
    }
    void TearDown() override { GlobalInit::showDebugUnEditor = saved_; }

    std::shared_ptr<std::vector<std::string>> rows =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    engine::LogCapture log;

private:
    bool saved_ = false;
};

TEST_F(ArrayAdapterTest, TheAdapterAndTheCallerShareOneList) {
    ArrayAdapter<std::string> adapter(rows);
    EXPECT_EQ(adapter.GetCount(), 3);
    adapter.AddItem("d");
    EXPECT_EQ(rows->size(), 4u);
    rows->push_back("e");
    EXPECT_EQ(adapter.GetCount(), 5);
    EXPECT_EQ(adapter.GetItem(4), "e");
}

TEST_F(ArrayAdapterTest, RowsAreAddedInsertedAndRemovedInPlace) {
    ArrayAdapter<std::string> adapter(rows);
    adapter.AddMany({"x", "y"});
    adapter.Insert(0, "first");
    // An index equal to the count is valid for Insert and appends.
    adapter.Insert(adapter.GetCount(), "last");
    adapter.RemoveItem("b");
    // The list is now first, a, c, x, y, last, so index 1 removes a.
    adapter.RemoveItemAt(1);
    EXPECT_EQ(*rows, (std::vector<std::string>{"first", "c", "x", "y", "last"}));
    adapter.RemoveItem("absent");
    EXPECT_EQ(rows->size(), 5u);
    adapter.Clear();
    EXPECT_TRUE(rows->empty());
}

TEST_F(ArrayAdapterTest, RemovingFromAnEmptyListDoesNothing) {
    rows->clear();
    ArrayAdapter<std::string> adapter(rows);
    adapter.RemoveItem("a");
    adapter.RemoveItemAt(0);
    EXPECT_EQ(adapter.GetCount(), 0);
}

TEST_F(ArrayAdapterTest, IndexesOutsideTheListAreLoggedAndChangeNothing) {
    ArrayAdapter<std::string> adapter(rows);
    EXPECT_EQ(adapter.GetItem(3), "");
    EXPECT_EQ(adapter.GetItem(-1), "");
    adapter.Insert(5, "far");
    adapter.RemoveItemAt(-2);
    adapter.RemoveItemAt(3);
    EXPECT_EQ(*rows, (std::vector<std::string>{"a", "b", "c"}));
    // One error for each of the five calls above; a valid call would add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
}

TEST_F(ArrayAdapterTest, WithoutAListTheAdapterStartsEmpty) {
    ArrayAdapter<int> adapter(nullptr);
    EXPECT_TRUE(log.Contains("no list given"));
    adapter.AddItem(4);
    EXPECT_EQ(adapter.GetCount(), 1);
    ArrayAdapter<int> own;
    EXPECT_EQ(own.GetCount(), 0);
}

}  // namespace
