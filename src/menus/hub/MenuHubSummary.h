#pragma once
// The hub's head: the signed-in player's name and trophies, and the wallet, read from the data store when
// the menu opens.
//
//   <MenuHubSummary playerNameText="Player/Name" trophiesText="Player/Trophies"
//                   silverText="Silver/Amount" goldText="Gold/Amount"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class Label;

class MenuHubSummary final : public Behaviour {
public:
    Ref<Label> playerNameText;
    Ref<Label> trophiesText;
    Ref<Label> silverText;
    Ref<Label> goldText;
    FIELDS(playerNameText, trophiesText, silverText, goldText)

    /// Writes the profile's values; without a profile the labels keep what they show.
    void Refresh();

    /// A whole number with its thousands grouped: 1250 is "1,250".
    static std::string Grouped(long long value);

protected:
    void Start() override;
};

} // namespace gf
