/*
 * Counts the thresholds a league score reaches: with 0, 100 and 300, a score of 100 gives division
 * 2.
 */
#include "core/data/records/UserDataSeason.h"

namespace gf {

int UserDataSeasonLeagueDivisions::DivisionOf(int score) const {
    int division = 0;
    for (int threshold : scores)
        if (threshold <= score) ++division;
    return division;
}

} // namespace gf
