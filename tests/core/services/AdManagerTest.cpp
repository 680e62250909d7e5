/*
 * Drives AdManager and AdScriptAppLovin through their rules for rewarded videos and interstitials,
 * on a Platform that writes to a temporary folder. The base fixture runs on DesktopAds, whose ads
 * load and count down as frames pass. A derived fixture swaps in events fired by hand, to reach
 * failures and orders of events, and a third one taps the ad panel itself. A test builds the
 * scene, makes an ad available, calls Active with a callback and checks what that callback heard.
 * Answers are often kept in lists, so that a missing or a doubled answer shows up as well as a
 * wrong one.
 */
#include "core/services/AdManager.h"
#include "../../engine/platform/TempFolder.h"
#include "../../engine/ui/UiFixture.h"
#include "core/data/DataController.h"
#include "core/services/AdScriptAppLovin.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

namespace gf::test {
namespace {

/// A mediation service whose every event the test raises by hand; it remembers when each load was asked.
struct ScriptedAds final : Ads {
    bool initialised = false;
    // Units that can be shown now. Load never fills this: a test inserts the unit itself, and Show
    // takes it out again, so one entry serves one ad.
    std::set<std::string> ready;
    std::vector<std::pair<std::string, double>> loads;
    void Initialise(const std::string&) override { initialised = true; }
    bool Initialised() const override { return initialised; }
    // Stamped with unscaled time, so a retry delay can be read as load time minus failure time.
    void Load(AdFormat, const std::string& unit) override { loads.emplace_back(unit, Time::UnscaledTime()); }
    bool IsReady(const std::string& unit) const override { return ready.contains(unit); }
    void Show(const std::string& unit, const std::string&) override { ready.erase(unit); }
    // Listeners have run by the time this returns, which is why tests check results right after it
    // without a frame. The event carries no placement, so a location seen in the impressions comes
    // from the request the script remembers.
    void Fire(AdEventKind kind, AdFormat format, const std::string& unit) {
        Raise({.kind = kind,
               .format = format,
               .adUnitId = unit,
               .error = kind == AdEventKind::LoadFailed ? "no fill" : ""});
    }
};

/// Keeps the impressions reported, as "type at location".
struct ImpressionLog final : Attribution {
    // Borrowed from the fixture; the log only appends to it.
    std::vector<std::string>* impressions;
    explicit ImpressionLog(std::vector<std::string>* i) : impressions(i) {}
    void Initialise(const std::string&, const std::string&) override {}
    void SetCustomUserId(const std::string&) override {}
    void TrackEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        // The same ad also reports other events, such as ad_revenue. Dropping them here keeps the
        // list at one entry per impression.
        if (name != "tp_ads_impression") return;
        std::string type, location;
        for (auto& [key, value] : parameters) {
            // std::get throws if the value is not a string. A key that is absent leaves its half
            // of the entry empty.
            if (key == "tadtype") type = std::get<std::string>(value);
            if (key == "tadlocation") location = std::get<std::string>(value);
        }
        impressions->push_back(type + " at " + location);
    }
};

class AdManagerTest : public EngineTest {
protected:
    AdManagerTest() {
        world->AddSubsystem(platform);
        // The first interstitial is due after 120 seconds and later ones after 300. The frame
        // counts in the pacing test are worked out from these two numbers.
        document->advertising.interstitial =
            SettingsAdvertisingInterstitial{.active = true, .firstSeconds = 120, .nextSeconds = 300};
    }
    // The platform is a member here and dies before the base fixture that holds the world, so the
    // world has to let go of it first.
    ~AdManagerTest() override { world->RemoveSubsystem(platform); }

    // Builds the data, manager and mediation script, and leaves the manager set up. A test that
    // wants late settings must clear settingsArrived before calling this; a fixture that wants
    // other ads must replace them before it too.
    AdManager& Create() {
        auto& root = OpenScene().CreateRoot("Ads");
        store = &root.Add<DataController>();
        if (settingsArrived) store->settings = document;
        auto& manager = root.Add<AdManager>();
        auto& adapter = root.CreateChild("AppLovin").Add<AdScriptAppLovin>();
        adapter.key = "sdk-key";
        adapter.androidVideoPlacementId = "video-unit";
        adapter.androidInterstitialPlacementId = "interstitial-unit";
        // The manager reaches the script through this list, so it has to be filled before Setup.
        manager.addScripts.push_back({"applovin", &adapter});
        script = &adapter;
        Frames(1);
        // Shipped content opened by another test would draw the ad; these let it run out unseen.
        if (auto* desktop = dynamic_cast<DesktopAds*>(&platform.ads())) desktop->presenter = nullptr;
        manager.Setup();
        return manager;
    }
    // The cast is unchecked: it holds only while the platform still has its desktop ads, so tests
    // that call SetAds must not use it.
    DesktopAds& Desktop() { return static_cast<DesktopAds&>(platform.ads()); }

    // Declared before platform, whose initialiser reads folder.path; members are built in this
    // order.
    TempFolder folder;
    Platform platform{{.dataFolder = folder.path}};
    // Shared with the store once assigned, so a test can edit the settings here while the manager
    // is running.
    std::shared_ptr<SettingsData> document = std::make_shared<SettingsData>();
    DataController* store = nullptr;
    bool settingsArrived = true;
    AdScriptAppLovin* script = nullptr;
};

TEST_F(AdManagerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    auto& manager = Create();
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };
    // Asked before a load has had time to finish: the callback hears false before Active returns,
    // and no ad is queued for later.
    manager.Active(AdvertisingNames::RaceDoubleChip, record);
    EXPECT_EQ(results, std::vector<bool>{false}) << "nothing loaded yet";

    RunFor(1);
    ASSERT_TRUE(manager.HasAd(AdvertisingNames::RaceDoubleChip));
    // HasAd speaks for rewarded videos only. The interstitial is in fact loaded, as the script's
    // own HasInterstitial shows.
    EXPECT_FALSE(manager.HasAd(AdvertisingNames::RaceToMenu)) << "an interstitial placement never has an ad";
    EXPECT_TRUE(script->HasInterstitial(AdvertisingNames::RaceToMenu));

    results.clear();
    manager.Active(AdvertisingNames::RaceDoubleChip, record);
    manager.Active(AdvertisingNames::RaceDoubleChip, record); // a second quick tap
    ASSERT_TRUE(Desktop().Showing());
    EXPECT_EQ(Desktop().Showing()->placement, "RaceDoubleChip");
    EXPECT_EQ(results, std::vector<bool>{false}) << "the second tap is refused at once";
    // Half a second past the full length, so the countdown has surely ended. With no presenter
    // nobody has to tap, and the ad closes and pays by itself.
    RunFor(Desktop().showSeconds + 0.5);
    EXPECT_EQ(results, (std::vector<bool>{false, true})) << "the ad on screen pays once";
    EXPECT_TRUE(manager.interstitialFistShowed);
    EXPECT_LT(manager.interstitialWaitDeltaTime, 1.0f) << "counted again from the reward";

    // Closed before the countdown ends: no reward, and the pacing keeps counting.
    RunFor(1);
    // The paid video above set this flag. It is cleared by hand so that a close without reward can
    // be seen to leave it alone.
    manager.interstitialFistShowed = false;
    results.clear();
    manager.Active(AdvertisingNames::WatchTv, record);
    RunFor(1);
    Desktop().Close();
    Frames(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(manager.interstitialFistShowed);
    // About two seconds have passed since the reward: one before this video and one during it. Had
    // the early close restarted the count, only the last two frames would be on it.
    EXPECT_GT(manager.interstitialWaitDeltaTime, 1.5f);
}

TEST_F(AdManagerTest, InterstitialsArePacedOnRealTime) {
    settingsArrived = false;
    auto& manager = Create();
    // Longer than the 120 seconds of the first wait, so a clock that ran without settings would
    // already allow an interstitial.
    RunFor(200);
    EXPECT_FALSE(manager.InterstitialCanShow()) << "the clock waits for the settings";
    store->settings = document;
    Time::SetTimeScale(2); // a race at another scale changes nothing
    // 238 frames of 0.5 s make 119 real seconds, just short of 120. Counted in scaled time they
    // would be 238 seconds and the check below would fail. Three more frames reach 120.5.
    Frames(238, 0.5);      // real seconds, whatever the scale
    EXPECT_FALSE(manager.InterstitialCanShow());
    Frames(3, 0.5);
    EXPECT_TRUE(manager.InterstitialCanShow());

    bool closed = false;
    manager.Active(AdvertisingNames::RaceToMenu, [&](bool result) { closed = result; });
    Desktop().Close();
    Frames(2);
    EXPECT_TRUE(closed);
    // The close starts a new wait, this time with nextSeconds.
    EXPECT_FALSE(manager.InterstitialCanShow());
    // 598 frames of 0.5 s add 299 seconds, still under 300; the next three pass it.
    Frames(598, 0.5);
    EXPECT_FALSE(manager.InterstitialCanShow());
    Frames(3, 0.5);
    EXPECT_TRUE(manager.InterstitialCanShow());
    // The scale is set through a static call and outlives this scene's objects, so it is put back.
    Time::SetTimeScale(1);

    // The wait is over at this point, so the refusal below can only come from this switch.
    document->advertising.interstitial->active = false;
    std::vector<bool> results;
    manager.Active(AdvertisingNames::StoryToMenu, [&](bool result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "switched off: false at once";
    EXPECT_FALSE(Desktop().Showing());

    // Settings without the interstitial record: the wait never ends and requests are answered false.
    document->advertising.interstitial.reset();
    // Begins a fresh wait, since the earlier one had already run out.
    manager.InterstitialWatched();
    // 650 seconds, well beyond both 120 and 300, so neither length is being used as a fallback.
    Frames(1300, 0.5);
    EXPECT_FALSE(manager.InterstitialCanShow());
    manager.Active(AdvertisingNames::StoryToMenu, [&](bool result) { results.push_back(result); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(AdManagerTest, SetupOnceAndThePlacementTable) {
    auto& manager = Create();
    // Create has already called Setup once; a second call must not register the script again.
    manager.Setup();
    EXPECT_EQ(manager.activeScripts.size(), 1u);
    EXPECT_EQ(manager.mainScript.Get(), script);
    EXPECT_EQ(manager.adTypes.size(), 14u);
    EXPECT_EQ(manager.GetAdType(AdvertisingNames::DoubleDailyRewards), AdvertisingTypes::Video);
    EXPECT_EQ(manager.GetAdType(AdvertisingNames::MenuTransactions), AdvertisingTypes::Interstitial);
}

class AdScriptedTest : public AdManagerTest {
protected:
    AdScriptedTest() {
        // The raw pointer is taken before the move, because the platform owns the service
        // afterwards. The swap happens before Create, so the script connects to this service.
        auto ads = std::make_unique<ScriptedAds>();
        scripted = ads.get();
        platform.SetAds(std::move(ads));
        platform.SetAttribution(std::make_unique<ImpressionLog>(&impressions));
        AdScript::lockBack = [this] { menu += "lock "; };
        AdScript::unlockBack = [this] { menu += "unlock "; };
        AdScript::cancelSearch = [this] { menu += "cancel-search "; };
    }
    // The hooks are static and capture this fixture. Left in place, they would be called on a
    // destroyed object by a later test.
    ~AdScriptedTest() override { AdScript::lockBack = AdScript::unlockBack = AdScript::cancelSearch = nullptr; }
    ScriptedAds* scripted = nullptr;
    std::vector<std::string> impressions;
    // The hooks' calls in the order they came, each as a word and a space.
    std::string menu;
    AudioSystem audio;
};

TEST_F(AdScriptedTest, FailedLoadsBackOffAndOneSuccessResets) {
    Create();
    ASSERT_EQ(scripted->loads.size(), 2u) << "one ad of each kind loads ahead";
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) {
        double failedAt = Time::UnscaledTime();
        // Failures alternate between the two kinds while the expected delays keep doubling, so
        // both kinds share one retry counter.
        scripted->Fire(AdEventKind::LoadFailed, i % 2 ? AdFormat::Interstitial : AdFormat::Rewarded,
                       i % 2 ? "interstitial-unit" : "video-unit");
        // Counted after the failure was raised, so only a load asked for later ends the wait
        // below.
        size_t before = scripted->loads.size();
        while (scripted->loads.size() == before) Frames(1, 0.25);
        delays.push_back(scripted->loads.back().second - failedAt);
    }
    // Two to the power of the attempt, held at 64: the seventh failure would otherwise wait 128
    // seconds. The tolerance of 0.3 covers the 0.25 s frame steps.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(delays[i], expected[i], 0.3) << "failure " << i + 1;
    EXPECT_EQ(script->retryAttempt, 7);
    // One interstitial success clears the count that video failures helped to build.
    scripted->Fire(AdEventKind::Loaded, AdFormat::Interstitial, "interstitial-unit");
    EXPECT_EQ(script->retryAttempt, 0);
    EXPECT_FLOAT_EQ(AdScriptAppLovin::RetryDelay(1), 2);
}

TEST_F(AdScriptedTest, TheOtherKindFailingDoesNotEndTheAdOnScreen) {
    auto& manager = Create();
    ASSERT_EQ(AudioSystem::Current(), &audio);
    scripted->ready.insert("video-unit");
    std::vector<bool> results;
    manager.Active(AdvertisingNames::FreeChest, [&](bool r) { results.push_back(r); });
    EXPECT_TRUE(audio.Paused()) << "silent while the ad plays";
    scripted->Fire(AdEventKind::LoadFailed, AdFormat::Interstitial, "interstitial-unit");
    EXPECT_TRUE(results.empty()) << "the video plays on";
    scripted->ready.insert("interstitial-unit");
    // Starts as true, so a request that is never answered fails the check just like a wrong
    // answer.
    bool interstitial = true;
    manager.Active(AdvertisingNames::RaceToMenu, [&](bool r) { interstitial = r; });
    EXPECT_FALSE(interstitial) << "no interstitial over a video";
    // The refused request never reached Show, so the unit is still ready and has to be taken out
    // by hand.
    scripted->ready.erase("interstitial-unit");
    scripted->Fire(AdEventKind::RewardReceived, AdFormat::Rewarded, "video-unit");
    scripted->Fire(AdEventKind::Hidden, AdFormat::Rewarded, "video-unit");
    EXPECT_EQ(results, std::vector<bool>{true}) << "the reward counts, the later close is not heard";
    EXPECT_FALSE(audio.Paused());
    EXPECT_EQ(impressions, std::vector<std::string>{"incentivizedInterstitial at FreeChest"});
    EXPECT_EQ(menu, "cancel-search lock unlock unlock ")
        << "held while the ad plays; the reward and the close each let go";

    scripted->ready.insert("interstitial-unit");
    manager.Active(AdvertisingNames::StoryToMenu, [&](bool r) { results.push_back(r); });
    scripted->Fire(AdEventKind::Hidden, AdFormat::Interstitial, "interstitial-unit");
    EXPECT_EQ(results, (std::vector<bool>{true, true})) << "an interstitial counts once closed";
    EXPECT_EQ(impressions.back(), "interstitial at StoryToMenu");

    // A display failure ends the request with false and loads a new ad at once.
    scripted->ready.insert("video-unit");
    results.clear();
    // Taken before Active, so the one extra load is the total for the request and its failure
    // together.
    size_t loads = scripted->loads.size();
    manager.Active(AdvertisingNames::CarUpgrade, [&](bool r) { results.push_back(r); });
    scripted->Fire(AdEventKind::DisplayFailed, AdFormat::Rewarded, "video-unit");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(scripted->loads.size(), loads + 1);
}

// A phone's ad takes a while to come up, and the game's buttons still answer meanwhile: whatever screen asks for
// an ad then must hear an answer, or its button waits for good.
TEST_F(AdScriptedTest, AnAdAskedForWhileAnotherIsPendingIsAnsweredAtOnce) {
    auto& manager = Create();
    scripted->ready = {"video-unit", "interstitial-unit"};
    // One overlap of two requests: end is the event that finishes the first ad, and firstHears is
    // the answer its callback should then get. A video closed without a reward gives false, while
    // an interstitial gives true on the same Hidden event.
    struct Case {
        const char* name;
        AdvertisingNames first, second;
        AdFormat format;
        const char* unit;
        AdEventKind end;
        bool firstHears;
    };
    const Case cases[] = {
        {"a video, then another screen's video", AdvertisingNames::WatchTv, AdvertisingNames::RaceStoryRetry,
         AdFormat::Rewarded, "video-unit", AdEventKind::RewardReceived, true},
        {"a video, then an interstitial", AdvertisingNames::RaceStoryRetry, AdvertisingNames::StoryToMenu,
         AdFormat::Rewarded, "video-unit", AdEventKind::Hidden, false},
        {"an interstitial, then a video", AdvertisingNames::MenuTransactions, AdvertisingNames::FreeChest,
         AdFormat::Interstitial, "interstitial-unit", AdEventKind::Hidden, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing an ad used up its unit in the previous round, so both are made ready again.
        scripted->ready = {"video-unit", "interstitial-unit"};
        std::vector<bool> first, second;
        manager.Active(c.first, [&](bool r) { first.push_back(r); });
        ASSERT_TRUE(manager.AdOnScreen());
        manager.Active(c.second, [&](bool r) { second.push_back(r); });
        EXPECT_EQ(second, std::vector<bool>{false}) << "refused at once, not left waiting";
        EXPECT_EQ(script->advertisingName, c.first) << "the ad on screen is still the first";
        EXPECT_TRUE(first.empty());
        scripted->Fire(c.end, c.format, c.unit);
        // A paid video still has to close. This second event must neither answer the first
        // callback again nor leave the ad marked as on screen.
        if (c.end == AdEventKind::RewardReceived) scripted->Fire(AdEventKind::Hidden, c.format, c.unit);
        EXPECT_EQ(first, std::vector<bool>{c.firstHears});
        EXPECT_EQ(second, std::vector<bool>{false}) << "heard once";
        EXPECT_FALSE(manager.AdOnScreen());
    }
}

/// The desktop's ad panel, built from the shipped template and tapped as a player would.
class AdPanelTest : public UiTest {
protected:
    AdPanelTest() {
        world->AddSubsystem(platform);
        world->AddSubsystem(text);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(gf::test::SourceDir() / "content");
        store = &world->ActiveScene()->CreateRoot("Data").Add<DataController>();
        Node& ads = world->ActiveScene()->AddRoot(Content::Get().Instantiate("services/ads"));
        manager = ads.Get<AdManager>();
        Frames(1);
        // EXPECT and not ASSERT, since googletest's fatal checks return from the function and
        // cannot be used in a constructor. Hence also the check for an empty list before its first
        // element is read.
        EXPECT_EQ(manager->addScripts.size(), 1u);
        if (!manager->addScripts.empty())
            EXPECT_EQ(manager->addScripts[0].script.Get(), ads.Find("Mediation")->Get<AdScriptAppLovin>());
        manager->Setup();
        RunFor(1);
    }
    // The world goes first, while the platform and text members it uses are still alive; they are
    // destroyed right after this body.
    ~AdPanelTest() override {
        CloseWorld();
        SpriteAtlas::Clear();
    }
    // Looked up under the persistent node and not in the active scene, which is why the panel
    // survives a scene change. Null when no ad is drawn.
    Node* Panel() { return world->Persistent().Find("AdPlaceholder"); }
    // Taps the middle of the button, so a button at x 100 and 40 wide is hit at 120. Panel() must
    // not be null, so callers check that first.
    void TapClose() {
        Node* close = Panel()->Find("Plate/Close");
        ASSERT_NE(close, nullptr);
        Rect r = ScreenRectOf(*close);
        Tap({r.x + r.width / 2, r.y + r.height / 2});
        Frames(2);
    }
    DesktopAds& Desktop() { return static_cast<DesktopAds&>(platform.ads()); }

    TempFolder folder;
    Platform platform{{.dataFolder = folder.path}};
    TextSystem text{(gf::test::SourceDir() / "content").string()};
    Localization strings{"content", "en"};
    DataController* store = nullptr;
    AdManager* manager = nullptr;
};

TEST_F(AdPanelTest, TheCloseButtonEndsTheAdWithOrWithoutTheReward) {
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };

    manager->Active(AdvertisingNames::StoryGasAdd, record);
    Frames(1);
    ASSERT_NE(Panel(), nullptr) << "the ad is drawn over the game";
    EXPECT_EQ(Panel()->Find("Plate/Countdown")->Get<Label>()->text, "5");
    EXPECT_TRUE(Panel()->Find("Plate/Waiting")->ActiveSelf());
    // Part of the countdown only, so the close further down comes too early for a reward.
    RunFor(2);
    OpenScene("Next");
    Frames(1);
    ASSERT_NE(Panel(), nullptr) << "a scene change leaves the ad on screen";
    TapClose();
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed early: no reward";
    EXPECT_EQ(Panel(), nullptr);

    RunFor(1); // the next video loads
    manager->Active(AdvertisingNames::StoryGasAdd, record);
    // Past the end of the countdown. Unlike the tests without a presenter, the ad neither closes
    // nor pays here until it is tapped.
    RunFor(Desktop().showSeconds + 0.2);
    ASSERT_NE(Panel(), nullptr) << "the panel waits for the player's tap";
    EXPECT_TRUE(Panel()->Find("Plate/Done")->ActiveSelf());
    EXPECT_EQ(Panel()->Find("Plate/Countdown")->Get<Label>()->text, "");
    EXPECT_TRUE(results.size() == 1) << "nothing heard before the close";
    TapClose();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(Panel(), nullptr);
}

} // namespace
} // namespace gf::test
