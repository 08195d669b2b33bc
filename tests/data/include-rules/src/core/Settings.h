#pragma once

#include "scenery/Camera.h"
