#pragma once
// A core header that reaches up to the map composition: the floors' check
// must refuse it.
#include "base/error.h"
#include "map/map_render.h"
