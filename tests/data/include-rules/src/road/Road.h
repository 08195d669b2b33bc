#pragma once

#include "frontends/sdl/Window.h"
