/*
 * Parses list text into ordered JSON and turns the JSON library's exceptions into a problem
 * reported through the reader, whose result becomes the return value.
 */
#include "host/render/detail/ListText.h"

namespace host {

bool ParseListText(std::string_view text, FieldReader<ReadMode::List>& reader, nlohmann::ordered_json& out) {
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return reader.Problem("(file)", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        return reader.Problem("(file)", "not valid JSON");
    }
    return true;
}

}  // namespace host
