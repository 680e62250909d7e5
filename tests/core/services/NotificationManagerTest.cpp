/*
 * Runs the real notification prefab against the desktop back end and checks what that back end
 * holds as scheduled. The fixture keeps one fixed current time, read by both the back end's clock
 * and the manager's clock, so fire times compare exactly. Create builds and sets up a manager; the
 * tests then trigger scheduling and read the result through Desktop() and FireTimes(). The back
 * end belongs to the fixture's platform, so its schedule outlives a destroyed manager.
 */
#include "core/services/NotificationManager.h"
#include "../../engine/platform/TempFolder.h"
#include "engine/content/Content.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/text/Localization.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

namespace gf::test {
namespace {

using namespace std::chrono;

// An empty expiresAt leaves the item's own field untouched, so a caller can pass a cost without
// giving an expiry, as the free gold items do.
SettingsDataStoreItem Item(std::string type, int changeableId, std::string expiresAt = "",
                           CostType cost = CostType::Gold) {
    SettingsDataStoreItem item;
    item.type = std::move(type);
    item.changeableId = changeableId;
    item.costType = cost;
    if (!expiresAt.empty()) item.expiresAt = std::move(expiresAt);
    return item;
}

class NotificationManagerTest : public EngineTest {
protected:
    // folder.path is read here, so folder has to stay declared before platform: members are
    // initialised in declaration order.
    NotificationManagerTest() : platform({.kind = PlatformKind::Android, .dataFolder = folder.path}) {
        // Reads now on each call instead of copying it, so back end and manager keep agreeing on
        // the time.
        Desktop().clock = [this] { return time_point_cast<WallClock::duration>(now); };
    }
    // The cast is unchecked and relies on the platform using DesktopNotifications for each kind
    // set here, Android and iOS included.
    DesktopNotifications& Desktop() { return static_cast<DesktopNotifications&>(platform.notifications()); }

    /// The shipped manager; onboarding days past the authored five repeat the last category.
    NotificationManager& Create(SettingsDataNotificationsConfigs days, int onboardingDays = 5) {
        Content::Get().Open(gf::test::SourceDir() / "content");
        Scene& scene = world->ActiveScene() ? *world->ActiveScene() : OpenScene();
        auto& manager = *scene.AddRoot(Content::Get().Instantiate("services/notifications")).Get<NotificationManager>();
        // Clock and texts are replaced before the first frame runs, so the manager does not start
        // with the real time or the shorter text list.
        manager.clock = [this] { return now; };
        manager.onboardingTexts.resize(onboardingDays, manager.onboardingTexts.back());
        Frames(1);
        manager.Setup(days);
        Frames(3);
        return manager;
    }
    // The schedule is keyed by id, not by time, hence the sort. Equal times are kept, so the size
    // of the result is also the number of pending reminders.
    std::vector<DateTime> FireTimes() {
        std::vector<DateTime> times;
        for (auto& [id, n] : Desktop().Scheduled()) times.push_back(time_point_cast<milliseconds>(n.fireTime));
        std::sort(times.begin(), times.end());
        return times;
    }

    TempFolder folder;
    Platform platform;
    Localization strings{"content", "en"};
    DateTime now = *DateUtilities::ParseDate("2026-03-10T12:00:00.000Z");
};

TEST_F(NotificationManagerTest, InactivityRemindersCountFromThisStart) {
    // A reminder of an earlier run is cleared first.
    Desktop().Schedule({.title = "old", .fireTime = time_point_cast<WallClock::duration>(now + hours(1))});
    auto& manager = Create({.greatInactivityDays = 7, .mediumInactivityDays = 3, .smallInactivityDays = 1});
    // With now at noon on 10 March these are noon on 11, 13 and 17 March. The old reminder, one
    // hour ahead, would come first if it had survived.
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{now + days(1), now + days(3), now + days(7)}));
    auto scheduled = Desktop().Scheduled();
    auto& small = scheduled.at(manager.smallInactivityId);
    // Either title is accepted because the small reminder has two texts to choose from.
    EXPECT_TRUE(small.title == "Your car misses you" || small.title == "Rivals are on the track") << small.title;
    EXPECT_EQ(small.channel, "default_channel");
    EXPECT_EQ(small.smallIcon, "icon_small");
    EXPECT_EQ(Desktop().Channels().at("default_channel").name, "Default Channel");
    EXPECT_EQ(manager.smallInactivityTexts.texts.size(), 2u);

    // Set up again: the same back end renews the three, nothing doubles.
    manager.Setup({.greatInactivityDays = 7, .mediumInactivityDays = 3, .smallInactivityDays = 1});
    Frames(3);
    EXPECT_EQ(FireTimes().size(), 3u);
    // A second Setup has to reuse the device component on the node instead of adding another.
    EXPECT_EQ(manager.node().GetAll<NotificationDevice>().size(), 1u);

    // A reminder switched off leaves its slot empty.
    Behaviour::Destroy(manager.node());
    Frames(1);
    auto& again = Create({.greatInactivityDays = 7, .mediumInactivityDays = 3, .smallInactivityDays = 0});
    // Zero days switches the reminder off, and id 0 marks a slot that holds nothing.
    EXPECT_EQ(again.smallInactivityId, 0);
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{now + days(3), now + days(7)}));
}

TEST_F(NotificationManagerTest, TextsEndAtTheFirstMissingTitle) {
    Create({});
    auto gold = NotificationManager::ReadTexts(LocalizationUtilities::TableName::Menu, "reminder-store-deal-gold");
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(gold[0].message, "Today's daily deal costs nothing.");
    EXPECT_FALSE(gold[1].message) << "title 2 has no text";
    // A key without even a first title gives an empty list, not an error.
    EXPECT_TRUE(NotificationManager::ReadTexts(LocalizationUtilities::TableName::Menu, "reminder-nothing").empty());
}

TEST_F(NotificationManagerTest, StoreReminderFollowsTheNextRotation) {
    auto& manager = Create({});
    const std::string today = "2026-03-11T00:00:00.000Z", offerEnds = "2026-03-12T00:00:00.000Z";
    SettingsDataStore store;
    // Today's silver expires at midnight on 11 March, when the free gold takes over. The chest
    // following in the special offer calls for no reminder, so the gold one is scheduled for that
    // midnight.
    store.dailyDeal.today = {Item("silver", 4, today)};
    store.dailyDeal.next = {Item("chest", 5), Item("gold", 5, "", CostType::Free)};
    store.specialOffer.today = {Item("chest", 7, offerEnds)};
    store.specialOffer.next = {Item("chest", 7)};

    manager.ScheduleStoreUpdate(store, false);
    auto first = manager.storeUpdateId;
    auto scheduled = Desktop().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_TRUE(scheduled.at(first).title == "Free gold in the store" || scheduled.at(first).title == "Gold for free");
    EXPECT_EQ(FireTimes(), std::vector<DateTime>{*DateUtilities::ParseDate(today)});

    // The special offer rotates to a part: that reminder replaces the first.
    store.specialOffer.next = {Item("car_item", 8)};
    manager.ScheduleStoreUpdate(store, false);
    scheduled = Desktop().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_NE(manager.storeUpdateId, first);
    EXPECT_EQ(scheduled.at(manager.storeUpdateId).title, "A new part on offer");
    EXPECT_EQ(FireTimes(), std::vector<DateTime>{*DateUtilities::ParseDate(offerEnds)});

    // The starter pack flag takes precedence over the part that is still next in the special
    // offer.
    manager.ScheduleStoreUpdate(store, true);
    EXPECT_EQ(Desktop().Scheduled().at(manager.storeUpdateId).title, "Starter pack ends soon");

    // Unknown kinds and missing items skip the reminder, and the previous one stays cancelled.
    store.specialOffer.next = {Item("silver", 8)};
    manager.ScheduleStoreUpdate(store, false);
    EXPECT_TRUE(Desktop().Scheduled().empty());
    // Without a current item there is no expiry to take the fire time from, so nothing is
    // scheduled with either flag.
    for (bool startPack : {true, false}) {
        SettingsDataStore empty;
        empty.dailyDeal.next = {Item("gold", 5, "", CostType::Free)};
        manager.ScheduleStoreUpdate(empty, startPack);
        EXPECT_TRUE(Desktop().Scheduled().empty());
    }
}

TEST_F(NotificationManagerTest, OnboardingSchedulesOnlyTheDaysAhead) {
    auto& manager = Create({}, 7);
    // Sixty hours before noon on 10 March is midnight on 8 March. Days one and two have passed by
    // then, which leaves 11, 12 and 13 March; the two extra texts add no sixth or seventh day.
    DateTime created = now - hours(60); // 2.5 days
    manager.ScheduleOnboarding(DateUtilities::FormatDate(created));
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{created + days(3), created + days(4), created + days(5)}));
    // The array counts from zero: index 0 is day one, already past and therefore 0, and index 2 is
    // day three.
    EXPECT_EQ(manager.onboardingDay[0], 0);
    EXPECT_NE(manager.onboardingDay[2], 0);

    // A new account: five days at most, each replacing what its slot held.
    manager.ScheduleOnboarding(DateUtilities::FormatDate(now));
    // Five and not eight, because the three reminders of the first call are replaced.
    EXPECT_EQ(FireTimes().size(), 5u);
    EXPECT_EQ(FireTimes().back(), now + days(5));
    // A date that cannot be parsed leaves the existing schedule as it was.
    manager.ScheduleOnboarding("not a date");
    EXPECT_EQ(FireTimes().size(), 5u);
}

TEST_F(NotificationManagerTest, DesktopSchedulesLikeAndroidAndIosSchedulesNothing) {
    for (auto kind : {PlatformKind::Desktop, PlatformKind::IOS}) {
        platform.SetKind(kind);
        // Empties the schedule between rounds, so the eight desktop reminders cannot be counted in
        // the iOS round.
        Desktop().CancelAll();
        auto& manager = Create({.greatInactivityDays = 7, .mediumInactivityDays = 3, .smallInactivityDays = 1});
        manager.ScheduleOnboarding(DateUtilities::FormatDate(now));
        // The device component exists on iOS too, so the zero below does not come from a manager
        // without a device.
        ASSERT_TRUE(manager.deviceScript);
        EXPECT_EQ(Desktop().Scheduled().size(), kind == PlatformKind::Desktop ? 3u + 5u : 0u) << int(kind);
        Behaviour::Destroy(manager.node());
        Frames(1);
    }
}

} // namespace
} // namespace gf::test
