#pragma once
// One of the wallet's flying coins, kept in a pool: shown while it flies, hidden otherwise.

#include "core/util/AbstractPoolObject.h"

namespace gf {

class CoinItem final : public AbstractPoolObject {
public:
    void Reset() override {}
    void Deactivate() override { node().SetActive(false); }
    void Activate() override { node().SetActive(true); }
};

} // namespace gf
