/*
 * Follows the terms from a first start to a later one: the start task keeps running until the
 * agree button is clicked, the agreement goes to storage, and a second start then ends without a
 * wait. On the way it replaces the desktop opener with a recorder to see which addresses get
 * through.
 */
#include "flow/presentation/PrivacyTerms.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Platform.h"
#include "flow/presentation/OverlayFixture.h"

namespace gf {
namespace {

using Terms = test::OverlayFixture;

TEST_F(Terms, TheStartWaitsForAgreeAndALaterStartNeverAsks) {
    auto& terms = *PrivacyTerms::Instance;
    Node& panel = *canvas().Find("Terms");
    auto waiting = overlay().StartTask(terms.StartTerms());
    Run(0.5);
    // The terms count as active from the start, while the panel stays at alpha 0 for this first
    // half second and is full by 1.5 seconds.
    EXPECT_TRUE(terms.active);
    EXPECT_EQ(Alpha(panel), 0) << "the splash stands alone first";
    Run(1);
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    // A link opens its page, only a web page, and leaves the start waiting.
    std::vector<std::string> opened;
    dynamic_cast<DesktopDevice&>(Platform::Current()->device()).opener = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    terms.ClickUrlExternal("https://gearfang.example/privacy");
    terms.ClickUrlExternal("file:///home");
    terms.ClickUrlExternal("javascript:void(0)");
    // Three clicks leave one entry: the file and script addresses never reach the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://gearfang.example/privacy"});
    Run(1);
    EXPECT_TRUE(waiting.Running());

    Button* agree = panel.Find("Panel/Agree")->Get<Button>();
    ASSERT_TRUE(agree);
    agree->Click();
    Run(0.5);
    EXPECT_FALSE(waiting.Running());
    EXPECT_FALSE(terms.active);
    EXPECT_EQ(Alpha(panel), 0);
    // Written to the save file: read afresh, it holds the agreement.
    Storage::db->Data.reset();
    Storage::db->LoadGameData();
    ASSERT_TRUE(Storage::db->Data);
    EXPECT_TRUE(Storage::db->Data->agreePrivacyTerms);
    auto again = overlay().StartTask(terms.StartTerms());
    EXPECT_FALSE(again.Running()) << "ends at once";
}

} // namespace
} // namespace gf
