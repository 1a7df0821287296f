#pragma once
// The merge of a campaign file into the open campaign (campaign_load.h,
// step 4): everything the plan holds (campaign_load_plan.h), added by
// campaign_load_merge.cpp.
#include "files/campaign_load_plan.h"
#include "files/campaign_reader.h"

namespace campaign_load::merging {

// Adds everything the plan holds; cannot fail half way.
void merge(const campaign_file::CampaignFile &f, const Plan &p);

}  // namespace campaign_load::merging
