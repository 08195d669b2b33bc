#pragma once

#include "host/render/detail/Helper.h"
