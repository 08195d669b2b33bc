#pragma once

#include "host/data/FieldReader.h"

namespace game {

/// Reads a content record: every field present, ranges from the record's kFieldRanges,
/// each problem logged with file and field and the field left at its default.
using ContentReader = host::FieldReader<host::ReadMode::Content>;

}  // namespace game
