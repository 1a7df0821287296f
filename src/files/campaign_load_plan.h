#pragma once
// What a campaign file adds to the open campaign (campaign_load.h, step 3):
// gathered with the answers of the questions before anything changes
// (campaign_load_plan.cpp), then merged (campaign_load_merge.h).
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

#include "annotations/annotation_controls.h"
#include "core/campaign_state.h"
#include "files/campaign_load.h"
#include "files/campaign_reader.h"

namespace campaign_load::merging {

using annotation_controls::FontOverride;

// The answers and choices of the questions, gathered before anything changes.
struct Plan {
    bool take_clock = false;
    std::vector<std::shared_ptr<oLabels>> labels;  // those that are added
    QHash<const oLabels *, FontOverride> label_fonts;
    std::optional<FontOverride> chosen_font;  // of the label-font recovery
    std::vector<std::shared_ptr<oLines>> lines;
    UnitPlan units;
    std::vector<std::shared_ptr<oShapes>> shapes;
    std::vector<std::shared_ptr<oPolygons>> polygons;
    std::vector<std::shared_ptr<oFireMission>> fire_missions;
};

// The labels, lines, shapes, polygons and fire missions of the file that
// are added: those whose ID (letter case ignored) is new, lines whose points
// are new.
Plan make_plan(const CampaignState &s, const campaign_file::CampaignFile &f);
// Controls are made at the counters and the counters go on: everything the
// merge will add must fit below 32768, at slots that are free.
void check_fits(const CampaignState &s, const Plan &p);

}  // namespace campaign_load::merging
