#pragma once
// What each draw costs software GL: for the frames it is given, every draw is finished before the next and
// charged the CPU the whole process spent on it, raster threads included. A measurement aid only: finishing
// draw by draw costs a little more than a frame drawn at once.

#include <map>
#include <string>

namespace gf {
class RenderSystem;
}

namespace gf::bench {

class DrawCosts {
public:
    /// Times the draws of the frames stepped until End().
    void Begin(RenderSystem& render);
    void End(RenderSystem& render);
    /// The costliest draws, as milliseconds a timed frame.
    void Print(int topCount = 40) const;

private:
    std::map<std::string, double> seconds;
    int frames = 0;
};

} // namespace gf::bench
