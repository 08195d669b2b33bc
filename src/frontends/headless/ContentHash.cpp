/*
 * Reduces a folder tree to one 64-bit number and converts such numbers to and from text.
 * HashContent first gathers every relative path, sorts the list, then feeds path, bytes and byte
 * count of one file after another into a single hasher, so neither the root's location nor the
 * listing order affects the result.
 */
#include "frontends/headless/ContentHash.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/object/StateHasher.h"

namespace headless {

namespace fs = std::filesystem;

bool HashContent(const std::string& root, uint64_t& hash, std::string& error) {
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    if (ec) {
        error = "cannot list the content folder '" + root + "': " + ec.message();
        return false;
    }
    // Directory iteration has no defined order; unsorted, the same folder could hash differently
    // on two machines.
    std::sort(files.begin(), files.end());
    host::StateHasher h;
    std::vector<char> buf(1 << 16);
    for (const std::string& name : files) {
        h.Add(name);
        std::ifstream in(fs::path(root) / name, std::ios::binary);
        if (!in) {
            error = "cannot read content file '" + name + "'";
            return false;
        }
        uint64_t size = 0;
        while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
            h.Add(buf.data(), static_cast<size_t>(in.gcount()));
            size += static_cast<uint64_t>(in.gcount());
        }
        h.Add(size);
    }
    hash = h.value();
    return true;
}

// Zero padding keeps the width fixed: 255 becomes 00000000000000ff, the only form ParseHashText
// accepts.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool ParseHashText(const std::string& text, uint64_t& hash) {
    // Capitals, signs and a 0x prefix are refused here, so stoull never throws: 16 hex digits just
    // fill 64 bits.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    hash = std::stoull(text, nullptr, 16);
    return true;
}

}  // namespace headless
