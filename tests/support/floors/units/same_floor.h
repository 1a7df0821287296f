#pragma once
// Features include each other: one floor.
#include "core/campaign_state.h"
#include "operations/firefans.h"
