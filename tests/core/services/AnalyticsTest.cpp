/*
 * Checks what reaches the analytics and attribution services when ads earn money, when the
 * player's identity is set and when FirebaseManager starts up. Recorders for both services append
 * to one shared list, so tests compare the order of calls across services as well as their
 * contents. The start-up steps go to a second list, and their dependency check stays open until a
 * test resolves it. FirebaseManager starts on its first frame, so anything a test wants to replace
 * must be replaced before Frames is called. The last test removes the recorders and reads the log
 * lines of the desktop forms.
 */
#include "core/services/AnalyticsUtils.h"
#include "core/services/FirebaseManager.h"
#include "core/services/SingularManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "support/EngineTest.h"

#include <charconv>
#include <optional>

namespace gf::test {
namespace {

/// One call that reached a service: which one, what was set or sent, and with which values.
struct Sent {
    std::string service, what;
    AnalyticsParameters parameters;
    // Lets googletest compare whole vectors of calls with EXPECT_EQ.
    bool operator==(const Sent&) const = default;
};

// googletest finds this by its name and the namespace of Sent, and uses it to print a failed
// comparison as readable lines instead of raw bytes.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.service << ": " << DescribeEvent(s.what, s.parameters);
}

class RecordingAnalytics final : public Analytics {
public:
    explicit RecordingAnalytics(std::vector<Sent>& sent) : sent(sent) {}
    std::string AnonymousId() override { return "anonymous"; }
    void SetUserId(const std::string& id) override { sent.push_back({"analytics", "user " + id, {}}); }
    // The name is kept twice, in the text and as the parameter key: setting ek_user_id to player-3
    // is recorded as "property ek_user_id" with ek_user_id = player-3.
    void SetUserProperty(const std::string& name, const std::string& value) override {
        sent.push_back({"analytics", "property " + name, {{name, value}}});
    }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        sent.push_back({"analytics", name, parameters});
    }
    // A reference to the fixture's list, which the attribution recorder shares; that is what makes
    // the order between the two services visible.
    std::vector<Sent>& sent;
};

class RecordingAttribution final : public Attribution {
public:
    explicit RecordingAttribution(std::vector<Sent>& sent) : sent(sent) {}
    void Initialise(const std::string&, const std::string& installId) override {
        sent.push_back({"attribution", "install " + installId, {}});
    }
    void SetCustomUserId(const std::string& id) override { sent.push_back({"attribution", "user " + id, {}}); }
    void TrackEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        sent.push_back({"attribution", name, parameters});
    }
    std::vector<Sent>& sent;
};

/// A platform start-up whose dependency check answers when the test says so.
class RecordingApp final : public AnalyticsApp {
public:
    explicit RecordingApp(std::vector<std::string>& calls) : calls(calls) {}
    void SetCrashReporting(bool on) override { calls.push_back(on ? "crash reports on" : "crash reports off"); }
    // Returns a copy of the member, and resolving the member later still reaches the manager,
    // because copies of a Pending share one answer.
    Pending<AnalyticsDependencies> CheckDependencies() override {
        calls.push_back("check");
        return answer;
    }
    void SetCollection(bool on) override { calls.push_back(on ? "collection on" : "collection off"); }
    void CreateDefaultInstance() override { calls.push_back("default instance"); }
    std::vector<std::string>& calls;
    Pending<AnalyticsDependencies> answer;
};

// Gives each format the event that completes it: a rewarded ad ends in RewardReceived, an
// interstitial in Hidden. The unit id follows the format too.
AdEvent Ad(AdFormat format, const std::string& placement, double revenue, const std::string& network) {
    AdEvent ad;
    ad.kind = format == AdFormat::Rewarded ? AdEventKind::RewardReceived : AdEventKind::Hidden;
    ad.format = format;
    ad.adUnitId = format == AdFormat::Rewarded ? "unit-rewarded" : "unit-interstitial";
    ad.placement = placement;
    ad.networkName = network;
    ad.revenue = revenue;
    return ad;
}

class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest() {
        platform.emplace(PlatformOptions{.dataFolder = folder.path});
        platform->SetAnalytics(std::make_unique<RecordingAnalytics>(sent));
        platform->SetAttribution(std::make_unique<RecordingAttribution>(sent));
        manager = &OpenScene().CreateRoot("Services").Add<FirebaseManager>();
        // Put in place before the first frame, because Start uses whatever app it finds. The raw
        // pointer is taken before ownership moves to the manager.
        auto recording = std::make_unique<RecordingApp>(appCalls);
        app = recording.get();
        manager->app = std::move(recording);
    }

    TempFolder folder;
    // Declared before platform and so destroyed after it: the recorders inside the platform hold
    // references to this list.
    std::vector<Sent> sent;
    std::vector<std::string> appCalls;
    // Optional, so that a test can take the platform away, or build a fresh one, in the middle of
    // its run.
    std::optional<Platform> platform;
    FirebaseManager* manager = nullptr;
    // Not owned. It is valid only while manager->app still holds the recorder.
    RecordingApp* app = nullptr;
};

TEST_F(AnalyticsTest, AdRevenueGoesToAttributionThenAnalytics) {
    Frames(1);
    struct Case {
        AdFormat format;
        std::string_view type;
        const char* placement;
        double revenue;
        // The text analytics should receive, while attribution gets the number itself. The sum 0.1
        // + 0.2 is not exactly 0.3 as a double, so its text needs 17 digits to name the same
        // value.
        const char* revenueText;
    };
    const Case cases[] = {
        {AdFormat::Rewarded, AnalyticsUtils::rewardedAdType, "RaceDoubleChip", 0.0123, "0.0123"},
        {AdFormat::Interstitial, AnalyticsUtils::interstitialAdType, "RaceToMenu", 0.1 + 0.2, "0.30000000000000004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // The list is shared by both rounds, so the first round's three calls must go before the
        // second is compared.
        sent.clear();
        AdEvent ad = Ad(c.format, c.placement, c.revenue, "Network N");
        std::string type(c.type);
        AnalyticsUtils::AnalyticsAdsMonetization(ad, ad.adUnitId, type, c.placement);
        // One ad makes three calls. The ad unit id doubles as the impression id in the last two,
        // and revenue is a number in the first but text in the third.
        std::vector<Sent> expected = {
            {"attribution",
             "ad_revenue",
             {{"mediation_platform", "AppLovin"},
              {"currency", "USD"},
              {"revenue", c.revenue},
              {"ad_unit_id", ad.adUnitId},
              {"network_name", "Network N"},
              {"placement", c.placement}}},
            {"attribution",
             "tp_ads_impression",
             {{"timpression_id", ad.adUnitId},
              {"tadtype", type},
              {"tadnetwork", "Network N"},
              {"tadlocation", c.placement}}},
            {"analytics",
             "ek_ad_monetization",
             {{"ad_type", type},
              {"ad_location", c.placement},
              {"ad_network", "Network N"},
              {"ad_mediation", "AppLovin"},
              {"ek_impression_id", ad.adUnitId},
              {"currency", "USD"},
              {"revenue", c.revenueText}}},
        };
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(AnalyticsTest, RevenueTextReadsBackAsTheSameNumber) {
    // One third needs many digits to survive the trip, and 2.5e-06 may be written with an
    // exponent, which from_chars also reads.
    for (double revenue : {0.0, 0.0123, 1.0 / 3.0, 2.5e-06, 12.75}) {
        std::string text = AnalyticsUtils::RevenueText(revenue);
        // None of the tested values is negative, so a parse that stored nothing cannot pass for a
        // match.
        double back = -1;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(error, std::errc()) << text;
        // The whole text must be used up. Something like "0,0123" would parse without an error,
        // but as 0, stopping at the comma.
        EXPECT_EQ(end, text.data() + text.size()) << text;
        EXPECT_EQ(back, revenue) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
    EXPECT_EQ(AnalyticsUtils::RevenueText(0.5), "0.5");
}

TEST_F(AnalyticsTest, IdentityBecomesUserPropertiesAndTheSessionStart) {
    manager->SetAnalyticsInstallId("install-1");
    manager->SetAnalyticsSession("session-2");
    manager->SetAnalyticsUser("player-3");
    // An empty list sends nothing, so six calls on the manager leave only five entries.
    manager->SetAnalyticsSegments({});
    // Only the first segment becomes the user property. The full list travels in the session start
    // event, as text the caller has already joined.
    manager->SetAnalyticsSegments({"racers", "spenders"});
    manager->AnalyticsSessionStart("session-2", "racers,spenders");
    std::vector<Sent> expected = {
        {"analytics", "property ek_install_id", {{"ek_install_id", "install-1"}}},
        {"analytics", "property ek_session_id", {{"ek_session_id", "session-2"}}},
        {"analytics", "property ek_user_id", {{"ek_user_id", "player-3"}}},
        {"analytics", "property ek_segment_id", {{"ek_segment_id", "racers"}}},
        {"analytics", "ek_session_start", {{"ek_session_id", "session-2"}, {"ek_user_segment", "racers,spenders"}}},
    };
    EXPECT_EQ(sent, expected);

    sent.clear();
    // A static call that goes to attribution alone and carries no parameters.
    SingularManager::TutorialFinished();
    EXPECT_EQ(sent, (std::vector<Sent>{{"attribution", "tutorial_finished", {}}}));
}

TEST_F(AnalyticsTest, MissingServicesDropWhatTheyAreGiven) {
    Frames(1);
    Behaviour::Destroy(manager->node());
    // Destruction takes effect with the frame; after it, Instance reads as empty.
    Frames(1);
    ASSERT_FALSE(FirebaseManager::Instance);
    // Without the analytics manager the attribution half still goes out.
    AdEvent ad = Ad(AdFormat::Rewarded, "RaceDoubleChip", 0.02, "N");
    AnalyticsUtils::AnalyticsAdsMonetization(ad, ad.adUnitId, "incentivizedInterstitial", "RaceDoubleChip");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].what, "ad_revenue");
    EXPECT_EQ(sent[1].what, "tp_ads_impression");

    // Without a platform nothing is sent and nothing fails.
    sent.clear();
    // This also destroys both recorders, so the calls below have no service left to receive them.
    platform.reset();
    auto& lone = OpenScene("Other").CreateRoot("Services").Add<FirebaseManager>();
    lone.SetAnalyticsInstallId("install");
    lone.AnalyticsSessionStart("session", "");
    AnalyticsUtils::AnalyticsAdsMonetization(ad, ad.adUnitId, "incentivizedInterstitial", "RaceDoubleChip");
    SingularManager::TutorialFinished();
    // Lets the new manager go through its own start without a platform as well.
    Frames(1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsTest, CollectionStartsWhenTheCheckAnswersAndNothingWaitsForIt) {
    EXPECT_TRUE(appCalls.empty()) << "the start-up runs on Start, not on creation";
    // More than one frame, to show that the start-up stays parked at the unanswered check and does
    // not repeat its steps.
    Frames(2);
    EXPECT_EQ(appCalls, (std::vector<std::string>{"crash reports on", "check"}));
    EXPECT_FALSE(manager->dependencies);

    manager->SetAnalyticsSession("early");
    EXPECT_EQ(sent.size(), 1u) << "a property set before the check answers goes out at once";

    app->answer.Resolve(AnalyticsDependencies::Available);
    // The manager picks up the answer on a frame, so one has to pass after Resolve.
    Frames(1);
    EXPECT_EQ(appCalls, (std::vector<std::string>{"crash reports on", "check", "collection on", "default instance"}));
    EXPECT_EQ(manager->dependencies, AnalyticsDependencies::Available);
}

TEST_F(AnalyticsTest, AFailedCheckLeavesOneErrorLineAndGoesOn) {
    Frames(1);
    ExpectErrors(1);
    // The count is compared as a difference, so errors logged earlier do not matter.
    int before = Log::ErrorCount();
    app->answer.Resolve(AnalyticsDependencies::UpdateRequired);
    // Three frames, so an error repeated on each frame would push the count past one.
    Frames(3);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    EXPECT_NE(Log::LastError().find("update required"), std::string::npos) << Log::LastError();
    // Collection is switched on even after a failed check; only the default instance is left out.
    EXPECT_EQ(appCalls, (std::vector<std::string>{"crash reports on", "check", "collection on"}));

    // Events still go out after the failure.
    manager->AnalyticsSessionStart("session", "a");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(AnalyticsTest, TheFirstInstanceStaysAcrossSceneLoads) {
    Frames(1);
    auto& second = world->ActiveScene()->CreateRoot("More services").Add<FirebaseManager>();
    // Writes to the same list as the first recorder, so any start-up step taken by the second
    // manager would show up as an extra entry.
    auto secondApp = std::make_unique<RecordingApp>(appCalls);
    second.app = std::move(secondApp);
    Frames(1);
    EXPECT_EQ(FirebaseManager::Instance.Get(), manager);
    EXPECT_EQ(world->ActiveScene()->Roots().size(), 0u) << "both roots left the scene: one removed, one kept";

    // The check is still open when the scene changes, so the answer must reach a manager that
    // outlived its scene.
    OpenScene("Next");
    app->answer.Resolve(AnalyticsDependencies::Available);
    Frames(1);
    EXPECT_EQ(FirebaseManager::Instance.Get(), manager);
    EXPECT_EQ(appCalls, (std::vector<std::string>{"crash reports on", "check", "collection on", "default instance"}))
        << "the second instance started nothing";
}

TEST_F(AnalyticsTest, DesktopFormsWriteDebugLines) {
    platform.reset();
    platform.emplace(PlatformOptions{.dataFolder = folder.path});
    // Without an app of its own at Start, the manager falls back to the desktop form. From here on
    // the fixture's app pointer must not be used.
    manager->app.reset();
    std::vector<std::string> lines;
    // The filter keeps unrelated debug lines out of the comparison. The listener captures a local
    // by reference, so it has to be removed before the test returns.
    Log::SetListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Debug && (text.starts_with("analytics:") || text.starts_with("attribution:")))
            lines.emplace_back(text);
    });
    // No test resolves the check here: the desktop form answers it by itself, and dependencies
    // reads Available below.
    Frames(2);
    AdEvent ad = Ad(AdFormat::Rewarded, "RaceDoubleChip", 0.0123, "N");
    AnalyticsUtils::AnalyticsAdsMonetization(ad, "unit-rewarded", "incentivizedInterstitial", "RaceDoubleChip");
    Log::SetListener({});
    EXPECT_EQ(manager->dependencies, AnalyticsDependencies::Available);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "analytics: crash reports on",
                  "analytics: collection on",
                  "analytics: default app instance made",
                  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long log lines are split on purpose
                  "attribution: ad_revenue mediation_platform=AppLovin currency=USD revenue=0.0123 "
                  "ad_unit_id=unit-rewarded network_name=N placement=RaceDoubleChip",
                  "attribution: tp_ads_impression timpression_id=unit-rewarded "
                  "tadtype=incentivizedInterstitial tadnetwork=N tadlocation=RaceDoubleChip",
                  "analytics: ek_ad_monetization ad_type=incentivizedInterstitial ad_location=RaceDoubleChip "
                  "ad_network=N ad_mediation=AppLovin ek_impression_id=unit-rewarded currency=USD revenue=0.0123",
              }));
}

} // namespace
} // namespace gf::test
