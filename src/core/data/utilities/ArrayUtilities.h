#pragma once
// Growing arrays and random picks.

#include "engine/base/Random.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace gf {

class ArrayUtilities {
public:
    /// A copy one longer: `value` appended when `index` is -1, else inserted at `index`.
    template <class T>
    static std::vector<T> AddAt(const std::vector<T>& arr, T value, int index) {
        std::vector<T> result;
        result.reserve(arr.size() + 1);
        result = arr;
        if (index == -1) {
            result.push_back(std::move(value));
        } else {
            if (index < 0 || index > int(arr.size())) throw std::out_of_range("AddAt: index past the array");
            result.insert(result.begin() + index, std::move(value));
        }
        return result;
    }

    /// Each pick has a generator of its own, seeded from the game's, so runs stay repeatable from a seed.
    template <class T>
    static const T& PickRandom(const std::vector<T>& values) {
        return PickRandomList(values);
    }

    /// The same for any list.
    template <class List>
    static const auto& PickRandomList(const List& values) {
        auto count = int(std::size(values));
        if (count == 0) throw std::out_of_range("PickRandom: no values");
        Random random(Random::Global().Next());
        return *std::next(std::begin(values), random.Range(0, count));
    }
};

} // namespace gf
