// The inbox in the booted game against the loopback back end: the menu's mail button opens the
// popup with the fetched mail; claiming a reward mail credits its gems once, saved, and only
// then deletes it at the back end; a second claim and a later start claim nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/Http.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "native/Base64.h"
#include "online/TestBackend.h"
#include "online/mail/MailPopup.h"
#include "profile/PlayerInfo.h"
#include "rewards/RewardServices.h"
#include "ui/menu/MainScreen.h"

namespace {

class MailPopupHostTest : public hosttest::OnlineBootedGameTest {
protected:
    MailPopupHostTest() : OnlineBootedGameTest("mailpopup-") {
        backend.SetServerTime(1'767'787'200);
        backend.SetWelcomeMail(nlohmann::ordered_json::parse(
            R"({"gift":{"efrom":"admin","stime":"2026-01-01 00:00","etime":"2030-01-01 00:00",)"
            R"("emails":{"eTitle":"A gift","eContent":"For your runs."},)"
            R"("goods":[{"goods_type":"1","goods_id":"2","goods_num":"10"}]}})"));
    }
    int Deletions() const {
        int n = 0;
        for (const std::string& p : backend.Paths())
            n += p == "/api/Email/delMultiEmailInfo";
        return n;
    }
};

TEST_F(MailPopupHostTest, AClaimedMailRaisesTheGemsOnceAndIsDeletedAfterwards) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateTutorialStep(19);  // the menu's side buttons show past the tutorial
    ASSERT_TRUE(Until([] {
        XGlobal* x = XGlobal::instance();
        return x != nullptr && !x->mailDataList.empty();
    })) << "the mail was fetched after the login";
    game->Frame();
    const int gems = PlayerInfo::Instance().amountOfKeys();
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    auto* menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
    ASSERT_NE(menu, nullptr);
    menu->GainFocus();  // as when a popup over the menu closes: the buttons follow the step
    PlayLines("tap MainBtn\nafter 1 tap MailBtn\nafter 1 none\n");  // the side list opens first
    ASSERT_EQ(c->GetCurrentPopupName(), "MailPopup");
    MailPopup* popup = MailPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownRows, 1);

    PlayLines("tap ClaimBtn\n");
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 10);
    ASSERT_TRUE(Until([&] { return Deletions() == 1; })) << "deleted after the credit";
    // Claimed: the row shows it, and a second claim (also of the mail read again from its
    // stored state) gives nothing and deletes nothing more.
    auto* row = engine::World::Current().FindObjectOfType<MailItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->transform().Find("ClaimBtn")->gameObject().activeSelf());
    EXPECT_TRUE(row->transform().Find("ClaimedBtn")->gameObject().activeSelf());
    for (int i = 0; i < 2; ++i) {
        row->OnClickClaimWeekReward();
        XGlobal::instance()->mailDataList.front().initReadState();
        EXPECT_TRUE(XGlobal::instance()->mailDataList.front().hasRead);
        Frames(30);
    }
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 10);
    EXPECT_EQ(Deletions(), 1);
}

TEST_F(MailPopupHostTest, AClaimedMailsGoodsFlyFromTheRowToTheirCounter) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateTutorialStep(19);
    ASSERT_TRUE(Until([] {
        XGlobal* x = XGlobal::instance();
        return x != nullptr && !x->mailDataList.empty();
    }));
    game->Frame();
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    auto* menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
    ASSERT_NE(menu, nullptr);
    menu->GainFocus();
    PlayLines("tap MainBtn\nafter 1 tap MailBtn\nafter 1 none\n");  // the side list opens first
    ASSERT_EQ(c->GetCurrentPopupName(), "MailPopup");
    auto* row = engine::World::Current().FindObjectOfType<MailItem>();
    ASSERT_NE(row, nullptr);
    // The game's flight, watched on its way.
    struct Flight {
        std::string type;
        engine::Vector3 from, to;
        bool arrival = false;
    };
    std::vector<Flight> flights;
    auto installed = RewardServices::flyGoods;
    ASSERT_TRUE(installed) << "the assembled game flies goods";
    RewardServices::flyGoods = [&](std::string_view type, engine::Vector3 from, engine::Vector3 to,
                                   std::function<void()> arrived) {
        flights.push_back({std::string(type), from, to, static_cast<bool>(arrived)});
        return installed(type, from, to, std::move(arrived));
    };
    const engine::Vector3 from = row->transform().position();
    row->OnClickClaimWeekReward();
    RewardServices::flyGoods = installed;
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].type, "Gem");
    EXPECT_EQ(flights[0].from, from);
    ASSERT_TRUE(RewardServices::goodsTarget);
    EXPECT_EQ(flights[0].to, RewardServices::goodsTarget(GoodsType::Money, GoodsId::Gem));
    EXPECT_TRUE(flights[0].arrival) << "the last flight refreshes the counters";
    Frames(120);  // the icons land
}

TEST_F(MailPopupHostTest, TappingCloseTwiceClosesTheInboxOnceAndNotThePopupBelow) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateTutorialStep(19);
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->PushPopup("SettingsPopup"));
    ASSERT_TRUE(c->PushPopup("MailPopup"));
    game->Frame();
    ASSERT_EQ(c->GetCurrentPopupName(), "MailPopup");
    MailPopup* popup = MailPopup::instance();
    ASSERT_NE(popup, nullptr);
    auto* close = popup->transform().Find("Window/CloseBtn")->gameObject().GetComponent<
        engine::Button>();
    ASSERT_NE(close, nullptr);
    int finished = 0;
    struct Step {
        const char* what;
        int taps;
        const char* head;  // the head popup afterwards
    };
    for (const Step& s : {Step{"two taps in one frame", 2, "SettingsPopup"}}) {
        for (int i = 0; i < s.taps; ++i)
            close->onClick.Invoke();
        EXPECT_TRUE(popup->closing) << s.what;
        EXPECT_EQ(c->GetCurrentPopupName(), "MailPopup") << s.what << ": not at once";
        Frames(10);
        EXPECT_EQ(c->GetCurrentPopupName(), s.head) << s.what;
    }
    // Shown again, it closes again, and the finishing action runs once.
    ASSERT_TRUE(c->PushPopup("MailPopup"));
    game->Frame();
    EXPECT_FALSE(popup->closing);
    popup->DelayClose([&] { ++finished; });
    popup->DelayClose([&] { ++finished; });
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(c->GetCurrentPopupName(), "SettingsPopup");
}


// An inbox of three notices: the rows come in one after another from the top.
class MailRowsEntryHostTest : public MailPopupHostTest {
protected:
    MailRowsEntryHostTest() {
        nlohmann::ordered_json box = nlohmann::ordered_json::object();
        for (const char* id : {"first", "second", "third"})
            box[id] = nlohmann::ordered_json::parse(
                R"({"efrom":"admin","stime":"2026-01-01 00:00","etime":"2030-01-01 00:00",)"
                R"("emails":{"eTitle":"News","eContent":"A new city."},"goods":false})");
        backend.SetWelcomeMail(std::move(box));
    }
};

TEST_F(MailRowsEntryHostTest, RowsComeInOneAfterAnotherATenthOfASecondApart) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateTutorialStep(19);
    ASSERT_TRUE(Until([] {
        XGlobal* x = XGlobal::instance();
        return x != nullptr && x->mailDataList.size() == 3;
    }));
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->PushPopup("MailPopup"));
    MailPopup* popup = MailPopup::instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->shownRows, 3);
    // The list makes its cells on its next frame.
    std::vector<MailItem*> rows(3, nullptr);
    auto collect = [&] {
        std::vector<MailItem*> all;
        engine::World::Current().FindObjectsOfType(all);
        for (MailItem* row : all)
            if (row->itemIdx >= 0 && row->itemIdx < 3) rows[static_cast<size_t>(row->itemIdx)] = row;
        return rows[0] != nullptr && rows[1] != nullptr && rows[2] != nullptr;
    };
    for (int i = 0; i < 3 && !collect(); ++i)
        game->Frame();
    ASSERT_TRUE(collect()) << "three rows";
    auto alpha = [](MailItem* row) {
        auto* group = row->gameObject().GetComponent<engine::CanvasGroup>();
        return group != nullptr ? group->alpha : -1.0f;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->transform().GetSiblingIndex(), i) << "rows in list order";
        EXPECT_LT(alpha(rows[i]), 0.2f) << "row " << i << " has only begun to come in";
        EXPECT_GE(alpha(rows[i]), 0) << "row " << i << " fades through its group";
        EXPECT_LT(rows[i]->transform().localScale().x, 1) << "row " << i << " rests smaller";
    }
    EXPECT_FLOAT_EQ(alpha(rows[2]), 0) << "the third row waits";
    // Each frame is 1/60 s: the first frame each row shows anything, and the frame it is whole.
    std::vector<int> starts(3, -1), whole(3, -1);
    for (int frame = 1; frame <= 90; ++frame) {
        game->Frame();
        for (size_t i = 0; i < rows.size(); ++i) {
            const float a = alpha(rows[i]);
            if (starts[i] < 0 && a > 0) starts[i] = frame;
            if (whole[i] < 0 && a >= 1) whole[i] = frame;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_GT(starts[i], 0) << "row " << i << " came in";
        ASSERT_GT(whole[i], starts[i]) << "row " << i << " fades, it does not jump";
        EXPECT_FLOAT_EQ(rows[i]->transform().localScale().x, 1) << "row " << i;
    }
    // 0.1 s = 6 frames between neighbours (a frame either way for the step's rounding).
    EXPECT_LE(starts[0], 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 5) << "row " << i;
        EXPECT_LE(starts[i] - starts[i - 1], 7) << "row " << i;
    }
}

}  // namespace
