#pragma once
// The Preferences dialog's settings: read from the running game, applied to it, and
// written into the configuration file "wgyrel.ini" so the next start begins with them.
// The file is rewritten in place: only the values of the keys the dialog owns change,
// every other byte (unknown keys and sections, comments, order, line ends) stays.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/facet.h"
#include "platform/colour.h"
#include "platform/renderer.h"

struct Puzzle;
struct Settings;
struct ShellParts;

struct Preferences {
    std::string userName;                       // the player's name for records and messages
    Renderer renderer = Renderer::SolidModel;   // kept under the key `dim` by its number
    int view = 1;                               // viewing angle of the 3-D model, 0..3
    std::array<Colour, kFaces> faceColours{};   // one colour per face
    bool mono = false;                          // face letters, grey 3-D model
    bool orient = false;                        // orient mode
    bool sound = false;                         // the turn sound
    int delay = 10;                             // milliseconds per turn step, 0..kDelayMax
    bool backgroundTables = true;               // build the search tables in the background

    bool operator==(const Preferences&) const = default;
};

// A named set of face colours the dialog offers; `palette` is its value of the `palette` key.
struct ColourPreset {
    std::string_view label;
    std::string_view palette;
    std::array<Colour, kFaces> colours;
};
// The presets in the dialog's order: the default colours, then the colour-blind-safe ones.
std::span<const ColourPreset> colourPresets();
// The preset whose colours are exactly `colours`, or null (custom colours).
const ColourPreset* matchingPreset(const std::array<Colour, kFaces>& colours);

// The settings of the running game (delay held to 0..kDelayMax, flags made bool).
Preferences currentPreferences(const Settings& s);

// `prefs` with a name the file and the records can hold: line breaks and other control
// characters removed, cut to kSettingTextMax bytes; delay held to 0..kDelayMax.
Preferences sanitized(Preferences prefs);

// The configuration text `oldText` with the dialog's keys set to `prefs`: the first
// occurrence of each key in a [setup] section (the one the reader takes) gets the new value
// in place, keeping what stands before it; missing keys go after the last entry of the
// first [setup] section (a new [setup] section at the end when there is none); a face
// colour that the palette gives already is not added, nor backgroundTables while it is on
// (its default). Every other byte stays.
std::string updateIniText(std::string_view oldText, const Preferences& prefs);

// Writes `prefs` into the configuration file at `path` (updateIniText of its current
// text, replaced atomically; the directory is created when missing; a symbolic link to a
// file is written through and stays a link). Returns what went wrong, empty on success. A
// file that cannot be read (not a regular file, another user's, too large), a read-only
// one and a link that leads nowhere are never replaced.
std::string savePreferences(const std::string& path, const Preferences& prefs);

// Makes the running game use `prefs` by the paths its own commands take: a changed orient
// mode toggles it as the O key does (record text, reset puzzle), a changed sound as '@'
// does, a changed renderer is shown; then name, colours, mono, delay, view and the
// background build's setting (the window procedure starts or stops the build) are set,
// the view laid out again, the title and check marks updated and a repaint posted.
void applyPreferences(ShellParts& s, const Preferences& prefs);

// The dialog the player edits the preferences in; the front end provides it.
class PreferencesEditor {
public:
    virtual ~PreferencesEditor() = default;
    // Shows `prefs` for editing; true with the edited values in `prefs` when confirmed.
    virtual bool edit(Preferences& prefs) = 0;
};

// The Preferences command: `editor` shows the current settings; when confirmed they are
// applied to the running game and saved to configurationPath(); a save that fails is
// reported in a "Warning" box and on stderr, and the game goes on with the new settings.
void choosePreferences(ShellParts& s, PreferencesEditor& editor);
