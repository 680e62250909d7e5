// Measures the shipped clips as the game decodes them: no clip reaches full scale, pieces of music and
// effects each sit within a few dB of their kind's median loudness, and every loop joins without a click.
// Run the program alone to see the figures.

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace gf::test {
namespace {

/// One biquad section, direct form I, in double.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/// The K-weighting of loudness meters (a high shelf, then a high pass) at a sample rate.
std::pair<Biquad, Biquad> KWeighting(double rate) {
    double k = std::tan(std::numbers::pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(std::numbers::pi * 38.13547087602444 / rate), q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    return {shelf, highPass};
}

/// Gated loudness in LUFS: 400 ms blocks a quarter apart, gates at -70 LUFS and 10 LU under the mean.
/// A clip shorter than a block is one block.
double Loudness(const AudioClip& clip) {
    const auto& d = *clip.Data();
    std::vector<double> power(size_t(d.samples), 0.0); // channels summed per frame
    for (int c = 0; c < d.channels; ++c) {
        auto [shelf, highPass] = KWeighting(d.frequency);
        for (int64_t i = 0; i < d.samples; ++i) {
            double y = highPass.Step(shelf.Step(d.Sample(size_t(i * d.channels + c))));
            power[size_t(i)] += y * y;
        }
    }
    int64_t block = std::min<int64_t>(d.samples, std::llround(0.4 * d.frequency));
    int64_t hop = std::llround(0.1 * d.frequency);
    std::vector<double> blocks;
    for (int64_t start = 0; start + block <= d.samples; start += hop) {
        double sum = 0;
        for (int64_t i = start; i < start + block; ++i) sum += power[size_t(i)];
        blocks.push_back(sum / double(block));
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -200.0; };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : blocks)
            if (lufs(p) > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    double relative = lufs(gatedMean(-70)) - 10;
    return lufs(gatedMean(relative));
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    const auto& d = *clip.Data();
    for (std::size_t i = 0; i < d.data.size(); ++i) peak = std::max(peak, std::abs(d.Sample(i)));
    return peak;
}

/// The largest step between neighbouring samples of one channel inside a clip.
float LargestStep(const AudioClip& clip) {
    const auto& d = *clip.Data();
    float step = 0;
    for (int64_t i = 1; i < d.samples; ++i)
        for (int c = 0; c < d.channels; ++c)
            step = std::max(
                step, std::abs(d.Sample(size_t(i * d.channels + c)) - d.Sample(size_t((i - 1) * d.channels + c))));
    return step;
}

/// The step where `after` starts right behind `before`.
float SeamStep(const AudioClip& before, const AudioClip& after) {
    const auto& a = *before.Data();
    const auto& b = *after.Data();
    float step = 0;
    for (int c = 0; c < std::min(a.channels, b.channels); ++c)
        step = std::max(step, std::abs(b.Sample(size_t(c)) - a.Sample(size_t((a.samples - 1) * a.channels + c))));
    return step;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> Shipped(std::string_view folder) {
    std::vector<std::string> out;
    for (auto& name : AudioClips::Names())
        if (name.starts_with(folder)) out.push_back(name);
    return out;
}

constexpr double kEffectsSpread = 3; // dB either side of the effects' median
constexpr double kMusicSpread = 2;   // dB either side of the loops' median
constexpr double kPartBelowLoop = 6; // an intro or an end may build up or die away, but not vanish
constexpr float kHeadroom = 0.98f;   // about -0.2 dBFS

TEST(BakedLevelsTest, NoClipReachesFullScale) {
    for (auto& name : AudioClips::Names()) {
        if (name.starts_with("test/")) continue;
        float peak = Peak(AudioClips::Find(name));
        std::printf("%-34s peak %6.2f dBFS\n", name.c_str(), 20 * std::log10(peak));
        EXPECT_LT(peak, kHeadroom) << name;
    }
}

TEST(BakedLevelsTest, EffectsAndVoicesAreEvenlyLoud) {
    std::map<std::string, double> loudness;
    for (auto folder : {"sfx/", "voice/"})
        for (auto& name : Shipped(folder)) loudness[name] = Loudness(AudioClips::Find(name));
    ASSERT_GT(loudness.size(), 10u);
    std::vector<double> values;
    for (auto& [name, l] : loudness) values.push_back(l);
    double median = Median(values);
    for (auto& [name, l] : loudness) {
        std::printf("%-34s %6.2f LUFS\n", name.c_str(), l);
        EXPECT_NEAR(l, median, kEffectsSpread) << name << " against the median " << median;
    }
}

TEST(BakedLevelsTest, PiecesAreEvenlyLoudAndLoopWithoutAClick) {
    auto loops = Shipped("music/");
    std::erase_if(loops, [](auto& n) { return !n.ends_with("-loop"); });
    ASSERT_GE(loops.size(), 6u) << "two menu pieces, three race pieces and a boss piece";
    std::vector<double> values;
    for (auto& name : loops) values.push_back(Loudness(AudioClips::Find(name)));
    double median = Median(values);
    for (size_t i = 0; i < loops.size(); ++i) {
        std::string piece = loops[i].substr(0, loops[i].size() - 5);
        AudioClip intro = AudioClips::Find(piece + "-intro"), loop = AudioClips::Find(loops[i]),
                  end = AudioClips::Find(piece + "-end");
        ASSERT_TRUE(intro && end) << piece;
        double introL = Loudness(intro), endL = Loudness(end);
        float own = LargestStep(loop);
        float seams[] = {SeamStep(intro, loop), SeamStep(loop, loop), SeamStep(loop, end)};
        std::printf("%-24s loop %6.2f LUFS, intro %6.2f, end %6.2f; largest step %.4f, seams %.4f %.4f %.4f\n",
                    piece.c_str(), values[i], introL, endL, own, seams[0], seams[1], seams[2]);
        EXPECT_NEAR(values[i], median, kMusicSpread) << piece;
        EXPECT_GT(introL, values[i] - kPartBelowLoop) << piece;
        EXPECT_GT(endL, values[i] - kPartBelowLoop) << piece;
        for (float seam : seams) EXPECT_LE(seam, own) << piece << ": a seam clicks";
    }
    for (auto& name : Shipped("sfx/")) {
        if (!name.ends_with("-loop")) continue;
        AudioClip loop = AudioClips::Find(name);
        std::printf("%-24s largest step %.4f, seam %.4f\n", name.c_str(), LargestStep(loop), SeamStep(loop, loop));
        EXPECT_LE(SeamStep(loop, loop), LargestStep(loop)) << name << " clicks where it loops";
    }
}

} // namespace
} // namespace gf::test
