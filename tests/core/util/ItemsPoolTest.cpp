/*
 * A pool set up without copies or without a template must report itself unavailable and leave its
 * node with no children.
 */
#include "core/util/ItemsPool.h"
#include "engine/content/Content.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace gf {
namespace {

struct Pool : test::EngineTest {};

TEST_F(Pool, WithoutTemplateOrCopiesIsNeverAvailable) {
    Content::Get().Open(gf::test::SourceDir() / "content");
    Scene& s = OpenScene();
    for (auto [size, prefab] : {std::pair{0, "interface/coin-item"}, std::pair{5, ""}}) {
        Node& n = s.CreateRoot("Pool");
        // The node stays off while the fields are set, so the pool first becomes active with both
        // in place.
        n.SetActive(false);
        auto& pool = n.Add<ItemsPool>();
        pool.poolSize = size;
        pool.prefab = prefab;
        n.SetActive(true);
        EXPECT_FALSE(pool.IsAvailable()) << size << " '" << prefab << "'";
        EXPECT_TRUE(n.Children().empty());
    }
}

} // namespace
} // namespace gf
