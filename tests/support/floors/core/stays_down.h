#pragma once
// A core header that includes only its own floor and the floors below.
#include "base/error.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"
