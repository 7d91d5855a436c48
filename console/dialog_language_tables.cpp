// The blocks of the project editor (lines 810 to 873) and of the foul entry
// dialog (lines 895 to 913) of the language file, with the built-in English
// texts. The work-directory dialog's block (874 to 894) is common/'s.
#include "console/language_table.h"

namespace vistrel::console {

namespace {

using V = Vcl;
using E = Entry;

// clang-format off
// The position of a start-event item is the start event a project stores;
// a language file replaces the texts and keeps the order.
const LanguageRow kEditProjectRows[] = {
    {810, "EditProject", V::Form, E::Hint, 0, "Design files of the project and when they are shown"},
    {811, "EditProject", V::Form, E::Caption, 0, "Edit Project"},
    {812, "StartEventL", V::Label, E::Caption, 0, "Start Event:"},
    {813, "StartEventL", V::Label, E::Hint, 0, "Event that shows this script"},
    {814, "StopEventL", V::Label, E::Caption, 0, "Stop Event"},
    {815, "StopEventL", V::Label, E::Hint, 0, "Event that ends this script"},
    {816, "ScriptNoL", V::Label, E::Caption, 0, "000"},
    {817, "ScriptNoL", V::Label, E::Hint, 0, "Script number for MBX control"},
    {818, "ScriptFilesCB", V::ComboBox, E::Hint, 0, "List of scripts"},
    {-1, "ScriptFilesCB", V::ComboBox, E::SelectionReset, -1, nullptr},
    {-1, "StartEventCB", V::ComboBox, E::ListClear, 0, nullptr},
    {819, "StartEventCB", V::ComboBox, E::Item, 0, "None"},
    {820, "StartEventCB", V::ComboBox, E::Item, 0, "Timer"},
    {821, "StartEventCB", V::ComboBox, E::Item, 0, "Standing time"},
    {822, "StartEventCB", V::ComboBox, E::Item, 0, "Running time"},
    {823, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 1"},
    {824, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 2"},
    {825, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 3"},
    {826, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 4"},
    {827, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 5"},
    {828, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 6"},
    {829, "StartEventCB", V::ComboBox, E::Item, 0, "Target time intermediate 7"},
    {830, "StartEventCB", V::ComboBox, E::Item, 0, "Target time finish"},
    {831, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 1"},
    {832, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 2"},
    {833, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 3"},
    {834, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 4"},
    {835, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 5"},
    {836, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 6"},
    {837, "StartEventCB", V::ComboBox, E::Item, 0, "Intermediate time 7"},
    {838, "StartEventCB", V::ComboBox, E::Item, 0, "Finish time"},
    {839, "StartEventCB", V::ComboBox, E::Item, 0, "Total Time"},
    {840, "StartEventCB", V::ComboBox, E::Item, 0, "Start Number"},
    {841, "StartEventCB", V::ComboBox, E::Item, 0, "Rank"},
    {842, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 0"},
    {843, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 1"},
    {844, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 2"},
    {845, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 3"},
    {846, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 4"},
    {847, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 5"},
    {848, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 6"},
    {849, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 7"},
    {850, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 8"},
    {851, "StartEventCB", V::ComboBox, E::Item, 0, "WP: Change Page 9"},
    {852, "StartEventCB", V::ComboBox, E::Item, 0, "Startlist Swimming"},
    {853, "StartEventCB", V::ComboBox, E::Text, 0, "None"},
    {854, "StartEventCB", V::ComboBox, E::Hint, 0, "Choose a start event for this script"},
    {-1, "StartEventCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {855, "Ok", V::Button, E::Caption, 0, "Ok"},
    {856, "Ok", V::Button, E::Hint, 0, "Apply changes"},
    {857, "Cancel", V::Button, E::Caption, 0, "Cancel"},
    {858, "Cancel", V::Button, E::Hint, 0, "Exit and do not save changes"},
    {859, "StartTimer", V::Edit, E::Text, 0, "1000"},
    {860, "StartTimer", V::Edit, E::Hint, 0, "Time until this script starts (timer only)"},
    {861, "StartTimerUD", V::UpDown, E::Hint, 0, "Time until this script starts (timer only)"},
    {-1, "StopEventCB", V::ComboBox, E::ListClear, 0, nullptr},
    {862, "StopEventCB", V::ComboBox, E::Item, 0, "None"},
    {863, "StopEventCB", V::ComboBox, E::Item, 0, "Timer"},
    {864, "StopEventCB", V::ComboBox, E::Text, 0, "None"},
    {865, "StopEventCB", V::ComboBox, E::Hint, 0, "Choose a stop event for this script"},
    {-1, "StopEventCB", V::ComboBox, E::SelectionReset, 0, nullptr},
    {866, "StopTimer", V::Edit, E::Text, 0, "1000"},
    {867, "StopTimer", V::Edit, E::Hint, 0, "Time how long this script is valid"},
    {868, "StopTimerUD", V::UpDown, E::Hint, 0, "Time how long this script is valid"},
    {869, "AddScript", V::Button, E::Caption, 0, "Add Script"},
    {870, "AddScript", V::Button, E::Hint, 0, "Add/inserts a script to the actual project"},
    {-1, "AddScript", V::Button, E::FontCharset, 0, nullptr},
    {871, "DeleteScript", V::Button, E::Caption, 0, "Delete Script"},
    {872, "DeleteScript", V::Button, E::Hint, 0, "Delete chosen script from project"},
    {873, "OpenScript", V::OpenDialog, E::Filter, 0, "Designfiles|*.txt"},
};

// Twenty rows: the entry numbers 895 to 913, each once and in rising order, then one row numbered
// -1 that carries no text for the player-number list. That last row has no counterpart in the
// language file. Like ScriptFilesCB's SelectionReset row, it has -1 in its fifth field, while the
// two event lists' SelectionReset rows have 0. Every control's caption row comes directly before
// its hint row.
const LanguageRow kEnterFoulRows[] = {
    {895, "EnterFoul", V::Form, E::Hint, 0, "Foul of a player entered from the keyboard"},
    {896, "EnterFoul", V::Form, E::Caption, 0, "Please enter Player Number and Foul type"},
    {897, "FoulTypeGB", V::GroupBox, E::Caption, 0, "Foul Type"},
    {898, "FoulTypeGB", V::GroupBox, E::Hint, 0, "Choose type of foul"},
    {899, "Foul20secRB", V::RadioButton, E::Caption, 0, "20 sec"},
    {900, "Foul20secRB", V::RadioButton, E::Hint, 0, "Standard Foul"},
    {901, "Foul4minRB", V::RadioButton, E::Caption, 0, "4 min"},
    {902, "Foul4minRB", V::RadioButton, E::Hint, 0, "Advanced 4 min penalty"},
    {903, "OKB", V::Button, E::Caption, 0, "OK"},
    {904, "OKB", V::Button, E::Hint, 0, "Apply this foul"},
    {905, "CancelB", V::Button, E::Caption, 0, "Cancel"},
    {906, "CancelB", V::Button, E::Hint, 0, "Cancel Foul"},
    {907, "PlayerTypeGB", V::GroupBox, E::Caption, 0, "Team"},
    {908, "PlayerTypeGB", V::GroupBox, E::Hint, 0, "Choose Player Type"},
    {909, "HomeRB", V::RadioButton, E::Caption, 0, "Home"},
    {910, "HomeRB", V::RadioButton, E::Hint, 0, "Home Player"},
    {911, "GuestRB", V::RadioButton, E::Caption, 0, "Guest"},
    {912, "GuestRB", V::RadioButton, E::Hint, 0, "Guest Player"},
    {913, "PlayerNumberCB", V::ComboBox, E::Hint, 0, "Choose Player number"},
    {-1, "PlayerNumberCB", V::ComboBox, E::SelectionReset, -1, nullptr},
};
// clang-format on

} // namespace

// The project editor's block runs from 810 up to 874, the first entry past it, which belongs to
// the work-directory dialog, so the end bound is exclusive. kEditProjectRows holds every number
// from 810 to 873 exactly once, which makes 64 numbered rows. Among them sit six rows numbered -1
// with no text: the two SelectionResets and the ListClear of each event list, ScriptFilesCB's
// SelectionReset and AddScript's FontCharset.
LanguageBlock editProjectLanguageBlock() {
    // In StartEventCB the item rows 819 to 852 give the positions 0 to 33. So 819 "None" is start
    // event 0, 820 "Timer" is 1, 830 "Target time finish" is 11 and 852 "Startlist Swimming" is
    // 33. A translated text keeps its row and therefore its event. StopEventCB has only two items,
    // 862 "None" and 863 "Timer". In each list the ListClear row comes before the items, and the
    // SelectionReset row comes after the Text and Hint rows.
    return {kEditProjectRows, 810, 874};
}

// The foul entry dialog's block is bounded the same way: 895 is its first entry, and 914 is one
// past its last entry, 913.
LanguageBlock enterFoulLanguageBlock() {
    // The two blocks built here leave the numbers 874 to 894 between them to the work-directory
    // dialog's block.
    return {kEnterFoulRows, 895, 914};
}

} // namespace vistrel::console
