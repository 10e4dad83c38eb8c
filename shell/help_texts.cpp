#include "shell/help_texts.h"

std::string_view descriptionText() {
    return "Gyrel looks like a 2x2x2 cube with additional diagonal cuts: every face is cut "
           "into four corner facets and a diamond of four inner facets, so the puzzle has "
           "8 outer (corner) pieces and 24 inner pieces.\n\n"
           "It has 7!*3^6*6!^4/2 or 4.94*10^17 different combinations.\n\n"
           "This program permits only 180 degree turns about the axes through the "
           "midpoints of opposite edges. The physical puzzle also turns by about 71 "
           "degrees; with those turns it would have 7!*3^6*24!/4!^6 (about 1.19*10^22) "
           "combinations.";
}

std::string_view featuresText() {
    return "Press the left button on a piece and release it on a piece of the same face "
           "(or of a neighbouring face): the pieces turn towards the release point. "
           "(Clicks on diamonds are ignored).\n\n"
           "Middle button or P toggles practice mode; the record then shows \"practice\".\n\n"
           "Right button or Z randomizes the puzzle. You must randomize before a record "
           "can be set.\n\n"
           "G gets (reads) and W writes a saved puzzle.\n\n"
           "U undoes a move, R redoes it, C clears the puzzle.\n\n"
           "S starts the auto-solver (only when orient mode is off).\n\n"
           "O toggles orient mode: each face must then also have all its orientation "
           "lines in the same direction. There are two sets of records, with and "
           "without orient mode.\n\n"
           "V changes the view.\n\n"
           "\">\" or \".\" speeds up and \"<\" or \",\" slows down the movement.\n\n"
           "\"@\" toggles the sound.\n\n"
           "Esc hides the program.\n\n"
           "Q, q or F10 quit (Control-C in the terminal that started it also ends it).\n\n"
           "Key pad is defined for Vuvav2a as:\n"
           "    7 8 9    upper left, up, upper right\n"
           "    4 5 6    left, clockwise, right\n"
           "    1 2 3    lower left, down, lower right\n"
           "    /        counterclockwise\n"
           "On a corner facet only the two diagonal keys along its cut work.\n\n"
           "Key pad for Varar3a: in the isometric view the keys depend on the face under "
           "the pointer; 5 is always clockwise and \"/\" counterclockwise.\n\n"
           "Control with the left button, the keypad or the arrows moves the whole cube; "
           "Alt (or Tab) held rotates the whole cube about the axis through a face.";
}

std::string_view referencesText() {
    return "Twisting puzzles of this kind have been described in the puzzle columns of "
           "recreational mathematics magazines, and collectors of mechanical puzzles show "
           "the physical puzzle, with its 71 degree turns, on their web pages.";
}

std::string_view aboutVersionText() { return "Windows Gyrel  Version 8.9.3"; }

std::string_view aboutReportText() {
    return "Send reports of faults, or fixes, to the Gyrel issue tracker.";
}

std::string_view aboutWebText() {
    return "The latest version: the Gyrel project's repository.";
}
