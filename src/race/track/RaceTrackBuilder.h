#pragma once
// Builds a track file into its node when it is created: each road from its look template (terrain meshes
// and chains given the profile, on the road's physics layer) and each piece from its template, placed on
// the road. Everything built is an ordinary child, so the track variant switches on and off as one.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

struct TrackFile;

class RaceTrackBuilder final : public Behaviour {
public:
    /// The track file's name: content/tracks/NAME.xml.
    std::string track;
    FIELDS(track)

    /// The file it was built from; null before creation or when the name is unknown.
    const TrackFile* Built() const { return built; }

    /// The physics layer of a main road: "MainTerrain" followed by 0 or 1.
    static int RoadLayer(int terrain);

protected:
    void Awake() override;

private:
    void BuildRoads(const TrackFile& file, Node& parent);
    void BuildPieces(const TrackFile& file, Node& parent);

    const TrackFile* built = nullptr;
};

} // namespace gf
