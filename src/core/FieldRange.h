#pragma once

// Records in core list their number ranges with the host's row type.
#include "host/data/FieldRange.h"

using host::FieldRange;
using host::FindFieldRange;
