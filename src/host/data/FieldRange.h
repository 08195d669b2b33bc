#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace host {

/// The sane values of one numeric field of an authored record: a number (or every part of a
/// vector, every entry of a list) must lie in [min, max]; `count`, when not 0, is the
/// length a list must have. A record lists its rows in `static constexpr FieldRange
/// kFieldRanges[]`; the field reader refuses anything else with the file and field, so
/// designers' typos never reach the game.
struct FieldRange {
    std::string_view field;
    double min = 0.0;
    double max = 0.0;
    size_t count = 0;
};

/// The range of `field` in `table`, or null when the table has none.
constexpr const FieldRange* FindFieldRange(std::span<const FieldRange> table, std::string_view field) {
    for (const FieldRange& r : table)
        if (r.field == field) return &r;
    return nullptr;
}

}  // namespace host
