#pragma once
// Builds the announcer's lines from its authored sets. Every choice of line or voice is random; a voice is
// never picked twice in a row when the line has another.

#include "session/hud/announcer/GameInterfaceActionTextData.h"

#include <memory>

namespace gf {

using ActionTextLine = std::shared_ptr<GameInterfaceActionTextData>;

class GameInterfaceActionTextCreate {
public:
    /// A clip's identity for `lastClipId`; 0 for none.
    static int ClipId(const AudioClip& clip);

    /// A line of the roll-call set that ends its voice with the roll-call, `maxSeconds` from now.
    static ActionTextLine GetPresentationData(const GameInterfaceActionTextMultipleData& set, int lastClipId,
                                              float maxSeconds);
    /// The start counter's voice alone.
    static ActionTextLine GetCounterData(AudioClip clip);
    /// The entry for exactly `total` flips, else the last entry when `total` is past it, else none.
    static ActionTextLine GetFlipsData(const std::vector<GameInterfaceActionTextFlipsData>& flips, int total,
                                       int lastClipId);
    /// A line of the set that names `opponent`.
    static ActionTextLine GetOpponentData(const GameInterfaceActionTextMultipleData& set, int lastClipId, float clock,
                                          const std::string& opponent);
    /// Line `index` of the set, none when the set is shorter or has not opened by `clock`.
    static ActionTextLine GetSingleData(const GameInterfaceActionTextMultipleData& set, std::size_t index,
                                        int lastClipId, float clock);
    /// A random line of the set; none when it is empty or has not opened by `clock`.
    static ActionTextLine GetMultipleData(const GameInterfaceActionTextMultipleData& set, int lastClipId, float clock);
    /// One clip: the only one, none, or a random one other than `lastClipId`.
    static AudioClip GetClip(const std::vector<AudioClip>& clips, int lastClipId);

private:
    static ActionTextLine FromSet(const GameInterfaceActionTextMultipleData& set,
                                  const GameInterfaceActionTextSingleData& line, int lastClipId);
};

} // namespace gf
