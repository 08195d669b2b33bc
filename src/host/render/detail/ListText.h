#pragma once

#include <string_view>

#include "host/data/FieldReader.h"

namespace host {

/// Parses a sprite or animator list file; a syntax error is reported with its byte offset.
bool ParseListText(std::string_view text, FieldReader<ReadMode::List>& reader, nlohmann::ordered_json& out);

}  // namespace host
