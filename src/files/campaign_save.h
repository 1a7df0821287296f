#pragma once
// Saving the campaign to a campaign file (*.cct): the tool bar button "Save
// main file", File > "Save main..." and File > "Save selected ...".
//
// The save asks before writing an empty campaign, refuses while a unit lies
// in the unit tray, asks for the file, repairs the HQ/subordinate links and
// writes the whole file at once (campaign_file::save_campaign, through
// seqtext::save_atomic): when anything fails the file on disk is left as it
// was and the message says nothing was saved.
#include <QString>
#include <optional>

struct CampaignState;

namespace campaign_save {

// The four tool bar buttons that saving and loading switch on, unless a
// running tool holds the lock (through the window seam).
void enable_file_buttons();

// The save itself (tool bar "Save main file"). Writes every section, or,
// while state().frmMain.save_selected_only is set, the sections of the save
// selection. Reports its own errors.
void cmdSave_Click();
// File > "Save main...".
void mnuSave_Click();
// Saves the sections chosen in the save selection (File > "Save selected
// ..." after its dialog's OK).
void save_selected();

// Steps of the save, for its callers and tests.
// True when the campaign has no label, line, unit, shape, polygon or fire mission.
bool campaign_is_empty(const CampaignState &s);
// True when an icon that is not tagged "deleted" lies in the unit tray.
bool unit_left_in_tray(const CampaignState &s);

}  // namespace campaign_save
