#pragma once

#include "core/Settings.h"
