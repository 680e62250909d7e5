#pragma once
// A world to run frames in, with a clean clock and seed, that fails the test on any logged error.

#include "engine/content/ContentReader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

namespace gf::test {

/// Makes every test fail that logs an engine error it did not expect (see ExpectErrors).
void InstallErrorCheck();
/// The next n errors logged by this test are expected and do not fail it.
void ExpectErrors(int n);

/// A behaviour read from one XML element as content reads it (fields, then references, then Awake once the
/// node is active again), added to the node. Returns the content errors, with file and line.
template <class T>
std::vector<std::string> ReadBehaviour(Node& node, const std::string& xml, T*& out,
                                       const std::string& file = "scenes/Test.xml") {
    bool wasActive = node.ActiveSelf();
    node.SetActive(false);
    auto behaviour = std::make_shared<T>();
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    ContentContext context(file, xml);
    ContentReader reader(doc.first_child(), context, &node);
    behaviour->VisitFields(reader);
    reader.Finish();
    context.RunDeferred();
    out = behaviour.get();
    node.AddBehaviour(behaviour);
    node.SetActive(wasActive);
    return context.Errors();
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Runs frames of the given length.
    void Frames(int count, double seconds = 1.0 / 60.0);
    /// Runs frames until the game time has advanced by the given seconds.
    void RunFor(double seconds, double frame = 1.0 / 60.0);
    Scene& OpenScene(const std::string& name = "Test");
    /// Starts the task on a behaviour and frames, with the wall clock passing for replies, until it returns;
    /// the test fails when it has not within 15 s.
    template <class T>
    T RunOn(Behaviour& on, Task<T> task) {
        std::optional<T> out;
        on.StartTask([](Task<T> t, std::optional<T>* into) -> Task<> { *into = co_await t; }(std::move(task), &out));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!out && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_TRUE(out.has_value()) << "the task never returned";
        return out.value_or(T{});
    }

    std::unique_ptr<World> world;
    std::shared_ptr<Scene> scene;
};

} // namespace gf::test
