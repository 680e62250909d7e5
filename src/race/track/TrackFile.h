#pragma once
// A track file, content/tracks/NAME.xml: the road profile and the pieces placed along it.
//
//   <Track>
//     <Road terrain="0" look="track/desert/road">-80 0; 0 0; 60 0; 90 4; 120 1</Road>
//     <Piece template="track/desert/ramp-big" x="300"/>          stands on road 0 at x = 300
//     <Piece template="track/desert/cactus" x="140" dy="-0.4" z="2"/>
//     <Piece template="track/desert/sign-route" at="610 7.5"/>   placed exactly
//     <Strip template="track/desert/far-mesas" from="-300" to="2600" every="280" at="-40" z="120"/>
//   </Track>
//
// Road points are x y pairs from left to right, x growing; a gap is simply the space between two roads.
// `smooth="3"` bends the road through its points (no overshoot: flats stay flat, crests stay where they
// are), cut into steps of at most that many units. A strip repeats a template from `from` to `to`, either
// at height `at` or standing on the road (with `dy`).
// The look is a template whose terrain meshes and chains take the points (chains reversed, since ground is
// listed right to left); its colliders go on the road's physics layer "MainTerrain" followed by `terrain`.
// A piece brings its own art, colliders and triggers.

#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

struct TrackRoad {
    int terrain = 0;
    std::string look;
    std::vector<Vec2> points;
    int line = 0;
};

struct TrackPiece {
    std::string templateName;
    std::string name;
    /// Where it stands; on the road surface (plus dy) unless placed exactly.
    float x = 0, y = 0, dy = 0, z = 0;
    bool onRoad = true;
    /// Standing on road 0 or 1.
    int terrain = 0;
    float rotation = 0;
    Vec2 scale{1, 1};
    /// Tilted to the road's slope.
    bool align = false;
    int line = 0;
};

struct TrackFile {
    std::string name;
    std::vector<TrackRoad> roads;
    std::vector<TrackPiece> pieces;

    /// The height of the surface of road `terrain` at x: the highest road of that layer spanning x.
    std::optional<float> SurfaceY(int terrain, float x) const;
    /// Its slope there in degrees.
    float SurfaceAngle(int terrain, float x) const;

    /// Reads a file; problems go to `errors` as "file:line: what" (checks of templates included).
    static std::optional<TrackFile> Read(const std::string& relativeFile, std::vector<std::string>& errors);
};

/// The track files of the content, by name (the file name without .xml).
class TrackFiles {
public:
    /// Null when there is no such track (logged by the caller).
    static const TrackFile* Find(const std::string& name);
    static std::vector<std::string> Names();
    /// Forgets what was read, so the next lookup reads the content folder again.
    static void Reset();
};

} // namespace gf
