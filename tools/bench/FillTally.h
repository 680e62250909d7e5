#pragma once
// Where a drawn frame's pixels go: every draw source's triangles projected and clipped to the screen, their
// covered pixels summed per source and kind of draw. Software GL is bound by fill, so this is the map of
// what a frame costs it. A measurement aid only: it gathers the frame a second time.

#include <map>
#include <string>

namespace gf {
class Node;
}

namespace gf::bench {

class FillTally {
public:
    /// Adds the current frame, as the render system would gather it now.
    void AddFrame();
    /// Prints the largest consumers, as screens of pixels a frame.
    void Print(int topCount = 40) const;

private:
    /// A canvas's graphics one by one, as its painter would walk them (what the canvas's batches merge).
    void AddCanvas(Node& node, float alpha, bool top, float width, float height);
    struct Entry {
        double pixels = 0;
        long commands = 0;
    };
    std::map<std::string, Entry> entries;
    double screenPixels = 0;
    int frames = 0;
};

} // namespace gf::bench
