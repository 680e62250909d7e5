// The driver's clock stands still while a reply is on its way, and no frame runs meanwhile: however long the
// server takes, a run goes through the same frames, so a seeded run repeats.
#include "drive/lib/Driver.h"
#include "engine/net/NetSystem.h"
#include "engine/time/Time.h"
#include "support/HttpListener.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gf {
namespace {

TEST(DriverReplyWait, ASlowReplyCostsOneFrameAndNoTime) {
    test::StandaloneScene scene;
    scene.Open(5, "driver-reply-wait");
    drive::Driver driver(*scene.app, {});
    std::istringstream settle("wait 1\n");
    ASSERT_TRUE(driver.Run(settle, "reply-wait"));

    // A server that never answers: the reply is the request's own timeout, a third of a second of the wall.
    test::HttpListener silent;
    silent.Hang();
    auto reply = NetSystem::Current()->Http().Send(HttpRequest::Get(silent.Url("/slow")).Timeout(0.3f));
    int64_t frames = Time::FrameCount();
    double wall = Time::Realtime(), game = Time::UnscaledTime();
    std::istringstream script("wait 0.5\n");
    ASSERT_TRUE(driver.Run(script, "reply-wait"));
    ASSERT_TRUE(reply.Ready());
    EXPECT_NE(reply.Value().error, "");
    EXPECT_NEAR(Time::UnscaledTime() - game, 0.5, 0.02);
    EXPECT_NEAR(Time::Realtime() - wall, Time::UnscaledTime() - game, 1e-9) << "the wait moved the game's wall clock";
    // Half a second of frames, and an empty one a round of replies.
    EXPECT_LE(Time::FrameCount() - frames, 36);
}

} // namespace
} // namespace gf
