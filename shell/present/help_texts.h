#pragma once
// The texts of the three help boxes and of the About dialog.
#include <string>
#include <string_view>

// Help box "Description": what the puzzle is and how many positions it has.
std::string_view descriptionText();
// Help box "Features": the controls, one paragraph each.
std::string_view featuresText();
// Help box "References": where to read more about the puzzle.
std::string_view referencesText();

// The About dialog's lines: what the program is on this platform with the build's
// `version`, where to report faults, where the project lives.
std::string aboutVersionText(std::string_view version);
std::string_view aboutReportText();
std::string_view aboutWebText();
