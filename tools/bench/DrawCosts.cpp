/*
 * Sums the CPU seconds the render system reports per draw name and prints them as means over the
 * timed frames. Begin and End bracket one stepped frame, and the sums carry over from pair to
 * pair.
 */
#include "bench/DrawCosts.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace gf::bench {

void DrawCosts::Begin(RenderSystem& render) {
    ++frames;
    // The callback holds this object's address, so End must replace it before the object is
    // destroyed.
    render.TimeDraws([this](const std::string& draw, double cpu) { seconds[draw] += cpu; });
}

void DrawCosts::End(RenderSystem& render) {
    render.TimeDraws({});
}

void DrawCosts::Print(int topCount) const {
    if (frames == 0) return;
    std::vector<std::pair<double, std::string>> costs;
    double total = 0;
    for (const auto& [draw, cpu] : seconds) {
        costs.emplace_back(cpu, draw);
        total += cpu;
    }
    std::sort(costs.rbegin(), costs.rend());
    std::fprintf(stderr, "gearfang-bench: draws take %.2f ms a frame, finished one by one, over %d frames\n",
                 total / frames * 1000, frames);
    for (std::size_t i = 0; i < std::min(costs.size(), std::size_t(topCount)); ++i)
        std::fprintf(stderr, "  %7.2f ms  %s\n", costs[i].first / frames * 1000, costs[i].second.c_str());
}

} // namespace gf::bench
