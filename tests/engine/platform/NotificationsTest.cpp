/*
 * Checks that scheduled notifications and their channels live in a file and outlast the object
 * that wrote them. Open builds a fresh object over that file, which plays a restart, and ties it
 * to the fixture's clock. Tests move time by changing now, so nothing waits.
 */
#include "TempFolder.h"
#include "engine/platform/DesktopNotifications.h"
#include "support/EngineTest.h"

#include <fstream>

namespace gf {
namespace {

using namespace std::chrono_literals;

struct Notes : ::testing::Test {
    test::TempFolder folder;
    std::filesystem::path file = folder.path / "notifications";
    WallClock::time_point now = WallClock::time_point(1'800'000'000s);

    std::unique_ptr<DesktopNotifications> Open() {
        auto n = std::make_unique<DesktopNotifications>(file);
        // Reads now at each call, so a change to it also reaches objects already open. They must
        // not outlive the fixture.
        n->clock = [this] { return now; };
        return n;
    }
};

TEST_F(Notes, TheScheduleSurvivesARestart) {
    // The tab, line break and backslash would split or garble a line of the tab-separated file
    // unless they are escaped on writing and restored on reading.
    LocalNotification odd{"Tab\there", "Line one\nline two \\ done", "icon_small", "icon_large", now + 3h, "reminders"};
    int first, second, third;
    {
        auto n = Open();
        n->RegisterChannel({"reminders", "Reminders", "Come back and race"});
        first = n->Schedule(odd);
        second = n->Schedule({"Gas", "Your tank is full", "s", "l", now + 1h, "reminders"});
        third = n->Schedule({"Chest", "Open it", "s", "l", now + 2h, "reminders"});
        // The newest one is cancelled on purpose: if the next id were worked out from what is
        // still scheduled, the restart would hand out this id again.
        n->Cancel(third);
    }
    auto n = Open();
    EXPECT_TRUE(n->IsScheduled(first));
    EXPECT_TRUE(n->IsScheduled(second));
    EXPECT_FALSE(n->IsScheduled(third));
    auto scheduled = n->Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    auto& back = scheduled.at(first);
    EXPECT_EQ(back.title, odd.title);
    EXPECT_EQ(back.text, odd.text);
    EXPECT_EQ(back.smallIcon, "icon_small");
    EXPECT_EQ(back.largeIcon, "icon_large");
    EXPECT_EQ(back.fireTime, odd.fireTime);
    EXPECT_EQ(back.channel, "reminders");
    ASSERT_EQ(n->Channels().count("reminders"), 1u);
    EXPECT_EQ(n->Channels().at("reminders").description, "Come back and race");

    int fourth = n->Schedule({"Later", "", "", "", now + 4h, "reminders"});
    EXPECT_GT(fourth, third) << "an id is never handed out twice";
}

TEST_F(Notes, FiredAndCancelledOnesLeaveTheSchedule) {
    auto n = Open();
    n->RegisterChannel({"c", "C", ""});
    int soon = n->Schedule({"Soon", "", "", "", now + 10min, "c"});
    int later = n->Schedule({"Later", "", "", "", now + 1h, "c"});
    // One minute past the first fire time, well short of the second.
    now += 11min;
    EXPECT_FALSE(n->IsScheduled(soon));
    EXPECT_TRUE(n->IsScheduled(later));
    EXPECT_EQ(Open()->Scheduled().size(), 1u) << "a fired one is gone from the file too";

    n->Schedule({"Again", "", "", "", now + 5h, "c"});
    n->CancelAll();
    EXPECT_FALSE(n->IsScheduled(later));
    EXPECT_TRUE(Open()->Scheduled().empty());
}

TEST_F(Notes, DamagedLinesAreSkippedAndTheRestIsKept) {
    {
        auto n = Open();
        n->Schedule({"Kept", "", "", "", now + 1h, ""});
    }
    {
        std::ofstream out(file, std::ios::app);
        // One line with the right tag but an id that is no number, and one of no known form. They
        // are appended, so the good line stays ahead of them.
        out << "notification\tnot-a-number\t1\tc\tt\tx\ts\tl\ngarbage\n";
    }
    auto n = Open();
    auto scheduled = n->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled.begin()->second.title, "Kept");
}

} // namespace
} // namespace gf
