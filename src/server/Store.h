#pragma once
// The store as it stands at a moment: the persistent shelves of the catalogue, and the daily deals and
// weekly special offers drawn from their pools for the current and the following rotation.

#include "core/data/records/SettingsDataStore.h"

#include <cstdint>

namespace gf::server {

class Catalogue;

/// The store of that moment (Unix milliseconds), rotation ids and end dates filled in.
SettingsDataStore StoreAt(const Catalogue& catalogue, int64_t now);

/// An offer on sale now, by its id; null when there is none (or it belongs to a rotation still to come).
const SettingsDataStoreItem* OnSale(const SettingsDataStore& store, int id);

/// Rotation ids: daily deals are day × 10 + slot, special offers 1,000,000 + week × 10 + slot, so that each
/// offer of each rotation has its own.
constexpr int64_t kDay = 86'400'000;
constexpr int64_t kWeek = 7 * kDay;

} // namespace gf::server
