/*
 * Puts the desktop ads through loading, showing, clicking and closing, and checks the exact order
 * of the events a listener hears. The fixture joins a Platform to the test world and adds a
 * watcher that records events; a test then calls the ads and lets time pass with Frames or RunFor
 * before it looks. Loading needs Initialise first, and showing needs a loaded unit.
 */
#include "TempFolder.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/Platform.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

// Counts over all watchers, so it would betray a call made for a destroyed one, whose own lists
// can no longer be read. It carries over between tests: zero it before counting.
int heardByAll = 0;

class AdWatcher : public Behaviour {
public:
    std::vector<AdEventKind> heard;
    std::vector<AdEvent> events;
    void Awake() override {
        Platform::Current()->ads().Listen(*this, [this](const AdEvent& e) {
            ++heardByAll;
            heard.push_back(e.kind);
            events.push_back(e);
        });
    }
};

struct DesktopAdsFlow : test::EngineTest {
    test::TempFolder folder;
    // Declared after folder, so the folder exists before the platform and outlives it.
    Platform platform{{.dataFolder = folder.path}};
    DesktopAds& ads = static_cast<DesktopAds&>(platform.ads());
    AdWatcher* watcher = nullptr;

    DesktopAdsFlow() {
        world->AddSubsystem(platform);
        watcher = &OpenScene().CreateRoot("Watcher").Add<AdWatcher>();
        ads.loadSeconds = 0.5f;
        ads.showSeconds = 5;
    }
    // Members die before the base fixture does, so the platform has to leave the world here, while
    // it still exists.
    ~DesktopAdsFlow() override { world->RemoveSubsystem(platform); }

    // Needs Initialise first. The 0.6 s outlasts the 0.5 s load, and the Loaded event is then
    // wiped so that a test's list starts with its own Show.
    void LoadReady(AdFormat format, const std::string& unit) {
        ads.Load(format, unit);
        RunFor(0.6);
        ASSERT_TRUE(ads.IsReady(unit));
        watcher->heard.clear();
        watcher->events.clear();
    }
};

using K = AdEventKind;

TEST_F(DesktopAdsFlow, LoadsOnlyOnceInitialised) {
    ads.Load(AdFormat::Rewarded, "video-unit");
    Frames(1);
    EXPECT_EQ(watcher->heard, std::vector<K>{K::LoadFailed});
    EXPECT_NE(watcher->events[0].error, "");

    ads.Initialise("key");
    ads.Load(AdFormat::Rewarded, "video-unit");
    RunFor(0.4);
    EXPECT_FALSE(ads.IsReady("video-unit")) << "a load takes a moment, as on a phone";
    RunFor(0.2);
    EXPECT_TRUE(ads.IsReady("video-unit"));
    // One Loaded, not two: the request made before Initialise failed for good and was not queued.
    EXPECT_EQ(watcher->heard, (std::vector<K>{K::LoadFailed, K::Loaded}));
    EXPECT_EQ(watcher->events[1].adUnitId, "video-unit");
    EXPECT_EQ(watcher->events[1].networkName, DesktopAds::networkName);
}

TEST_F(DesktopAdsFlow, ARewardedAdWatchedToTheEndRewardsThenHides) {
    ads.Initialise("key");
    LoadReady(AdFormat::Rewarded, "video-unit");
    ads.Show("video-unit", "DoubleChips");
    Frames(1);
    EXPECT_EQ(watcher->heard, (std::vector<K>{K::Displayed, K::RevenuePaid}));
    EXPECT_FALSE(ads.IsReady("video-unit")) << "a shown ad is used up";
    RunFor(4.9);
    EXPECT_EQ(watcher->heard.size(), 2u) << "no panel: it closes itself when the countdown ends";
    RunFor(0.2);
    EXPECT_EQ(watcher->heard, (std::vector<K>{K::Displayed, K::RevenuePaid, K::RewardReceived, K::Hidden}));
    for (auto& e : watcher->events) {
        EXPECT_EQ(e.placement, "DoubleChips");
        EXPECT_EQ(e.format, AdFormat::Rewarded);
    }
}

TEST_F(DesktopAdsFlow, ThePlaceholderPanelDrivesClicksAndAnEarlyClose) {
    std::vector<AdShowing> presented;
    ads.presenter = [&](const AdShowing& s) { presented.push_back(s); };
    ads.Initialise("key");
    LoadReady(AdFormat::Rewarded, "video-unit");
    ads.Show("video-unit", "FreeChest");
    Frames(1);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].placement, "FreeChest");
    EXPECT_FLOAT_EQ(presented[0].seconds, 5);
    RunFor(2);
    // 5 s to show less the 2 s run; the tolerance covers the frame that ran before them.
    EXPECT_NEAR(ads.SecondsLeft(), 3, 0.05);
    ads.Click();
    ads.Close();
    Frames(1);
    EXPECT_EQ(watcher->heard, (std::vector<K>{K::Displayed, K::RevenuePaid, K::Clicked, K::Hidden}))
        << "closed before the countdown ended: no reward";
    EXPECT_FALSE(ads.Showing());
}

TEST_F(DesktopAdsFlow, ShowingWithoutALoadedAdFailsToDisplay) {
    ads.Initialise("key");
    LoadReady(AdFormat::Interstitial, "inter-unit");
    ads.Show("video-unit", "Retry");
    ads.Show("inter-unit", "RaceEnd");
    ads.Show("inter-unit", "RaceEnd");
    RunFor(6);
    // The first failure is the unit never loaded, the second the repeated show of an ad already
    // used. That one comes while the ad is still up, hence before Hidden.
    EXPECT_EQ(watcher->heard,
              (std::vector<K>{K::DisplayFailed, K::Displayed, K::RevenuePaid, K::DisplayFailed, K::Hidden}));
    EXPECT_EQ(watcher->events[1].format, AdFormat::Interstitial);
}

TEST_F(DesktopAdsFlow, ListenersDieWithTheirOwner) {
    auto& kept = world->ActiveScene()->CreateRoot("Kept").Add<AdWatcher>();
    ads.Initialise("key");
    Behaviour::Destroy(watcher->node());
    Frames(1);
    heardByAll = 0;
    ads.Load(AdFormat::Rewarded, "video-unit");
    RunFor(0.6);
    EXPECT_EQ(heardByAll, 1);
    EXPECT_EQ(kept.heard, std::vector<K>{K::Loaded});
}

} // namespace
} // namespace gf
