#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace host {

/// Copies `from` into `to`, keeping to's storage. A list that grows a little each frame
/// (a stroke being drawn) grows its storage geometrically instead of by the exact size,
/// so that a frame seldom allocates.
template <class T>
void AssignReusingStorage(std::vector<T>& to, std::span<const T> from) {
    if (from.size() > to.capacity()) to.reserve(std::max(from.size(), 2 * to.capacity()));
    to.assign(from.begin(), from.end());
}

}  // namespace host
