#pragma once

#include <string>

namespace host {

/// A new random identifier in the usual text form: 32 lower-case hexadecimal digits in groups
/// 8-4-4-4-12 separated by hyphens (version 4, variant 1). Drawn from the system's entropy
/// source, not from the World's seeded generator, so that two installs never share one.
std::string NewGuid();

}  // namespace host
