/*
 * Supplies the wording of the description, features, references and about boxes. All but the
 * version text are views of string literals; that one is put together at each call. Nothing here
 * keeps state, so the functions can be called in any order. The wording repeats keys, counts and
 * file names that other code decides, and nothing ties the two together, so a change there has to
 * be carried over here by hand.
 */
#include "shell/help_texts.h"

// The view points at a literal, which lives as long as the program, so a caller may keep it
// without copying. The length is found by looking for the terminating null, so a null character
// inside the text would cut it short there.
std::string_view descriptionText() {
    // The piece counts follow from six faces: four inner facets each make 24 single pieces, while
    // the 24 corner facets are shared by threes among 8 corner pieces. For the first total, 7!*3^6
    // is 3,674,160 and 6!^4 is 268,738,560,000; half their product is about 4.94*10^17. For the
    // second, 24!/4!^6 is about 3.25*10^15, and times 3,674,160 gives about 1.19*10^22. A changed
    // formula needs its rounded value worked out again.
    return "Gyrel looks like a 2x2x2 cube with additional diagonal cuts: every face is cut "
           "into four corner facets and a diamond of four inner facets, so the puzzle has "
           "8 outer (corner) pieces and 24 inner pieces.\n\n"
           "It has 7!*3^6*6!^4/2 or 4.94*10^17 different combinations.\n\n"
           "This program permits only 180 degree turns about the axes through the "
           "midpoints of opposite edges. The physical puzzle also turns by about 71 "
           "degrees; with those turns it would have 7!*3^6*24!/4!^6 (about 1.19*10^22) "
           "combinations.";
}

// The longest text, ordered from the mouse through the single keys to the keypad. The Features
// command copies it into a std::string for the help box, so an edit here needs no change there.
std::string_view featuresText() {
    // The compiler joins the pieces with nothing between them, so a piece that ends inside a
    // sentence must end with a space, or two words run together. "\n\n" separates paragraphs, and
    // a single "\n" is used for the rows of the keypad table, whose columns are made with spaces
    // alone. Quotation marks around keys need a backslash. Several statements mirror the window
    // procedure: the middle button sends the practice command, the right button randomizes, and
    // the keypad and arrows act on the piece under the pointer.
    return "Press the left button on a corner facet (a triangle at a corner of a face) and "
           "release it on a neighbouring facet of the same face, or on the adjacent face the "
           "corner touches: the pieces turn a half turn towards the release point. A press "
           "on an inner facet (the diamond in the middle of a face) counts as a press on the "
           "corner facet of its quarter.\n\n"
           "While the button is held, the pieces that would turn if it were released at the "
           "pointer are shown: shaded and framed in the frame colour in the flat and "
           "isometric views, outlined on the 3-D model. Where a release would turn nothing, "
           "nothing is shown.\n\n"
           "On the 3-D model a left drag that starts on the background (not on a piece) "
           "turns the view freely, and the wheel on the background zooms in and out; "
           "picking, drags, keys and the turning pieces follow the view. B puts the view "
           "back to its viewing angle, V to the next of the four viewing angles.\n\n"
           "Middle button or P toggles practice mode; the record then shows \"practice\".\n\n"
           "Right button or Z randomizes the puzzle. You must randomize before a record "
           "can be set.\n\n"
           "G gets (reads) and W writes a saved puzzle.\n\n"
           "U undoes a move, R redoes it, C clears the puzzle.\n\n"
           "S starts the auto-solver (only when orient mode is off).\n\n"
           "H gives a hint: the corner facet to drag is outlined, an arrow shows the drag, "
           "and the title says which way to drag it, how many turns the solution found "
           "needs and whether no shorter one exists. A solve after a hint, a paste or a "
           "solver sets no record and is counted apart in the statistics. F solves the puzzle in the fewest turns possible, played like the "
           "auto-solver; a long search shows its progress, with Cancel and a button that "
           "plays the best solution found so far. X scrambles to a random position, each "
           "reachable position as likely as any other (Z only makes 24 or 25 random "
           "turns). All three work only when orient mode is off; the first use builds "
           "search tables in ~/.cache/gyrel.\n\n"
           "O toggles orient mode: each face must then also have all its orientation "
           "lines in the same direction. There are two sets of records, with and "
           "without orient mode.\n\n"
           "M or F12 switches between the flat net and the 3-D model; V turns the 3-D model "
           "to its next viewing angle.\n\n"
           "\">\" or \".\" speeds up and \"<\" or \",\" slows down the movement.\n\n"
           "\"@\" toggles the sound.\n\n"
           "The status bar shows the moves, the solve time, the record (or practice), "
           "orient mode, the view and the last message. The time starts with the first turn "
           "after a randomize, stops at the solve and waits while the window is minimised or "
           "a box is open.\n\n"
           "T shows the statistics: every solve of a randomized puzzle is kept, with its "
           "moves and time; the box shows the best, and the averages of the last 5 and 12 "
           "solves without their best and worst.\n\n"
           "E (Edit > Preferences) sets your name for the records, the renderer (flat net, "
           "isometric views or 3-D model), the 3-D view, the face colours (the default ones, "
           "a colour-blind-safe set, or any colour per face), face letters (mono), orient "
           "mode, the turn delay and the sound. OK applies them at once and keeps them for "
           "the next start in wgyrel.ini; Cancel changes nothing.\n\n"
           "Esc hides the program.\n\n"
           "L shows or hides the move list: the moves made in notation, the ones undone "
           "(which R redoes) greyed after them. Control-C copies the moves made to the "
           "clipboard; Control-V plays the moves on the clipboard at once, as counted moves "
           "that U undoes (a game with pasted moves sets no record). The notation names a "
           "half turn by the two faces whose edge it turns about, as the flat net shows them: "
           "U top, F front, L left, R right, D bottom, B back (UF, UR, FR, DB...); x, y and "
           "z turn the whole cube as R, U and F turn, x', y' and z' the other way.\n\n"
           "J (Edit > Jumbling...) opens the jumbling window, where the cube is cut into "
           "solids that turn by any angle: a cap can stop part-way (about 71 or 109 degrees) "
           "where other cuts line up again, and the turns that then become possible jumble "
           "the cube. Drag a cap to turn it; it settles at the nearest stopping angle. The "
           "wheel (or Page Up and Page Down) turns the marked axis to its next stop, Tab "
           "marks the next axis, the right button or the arrows turn the view. A turn whose "
           "cut a piece crosses is refused and the blocking pieces are lit. U, R, Z, C, W "
           "and G undo, redo, scramble, clear, write and get the jumbling game "
           "(gyrel-jumble.txt in the data directory); Esc closes the window.\n\n"
           "Q, q or F10 quit (Control-C in the terminal that started it also ends it).\n\n"
           "The keypad and the arrows turn the piece under the pointer, in the direction "
           "seen on the screen, in every view:\n"
           "    7 8 9    up left, up, up right\n"
           "    4   6    left, right\n"
           "    1 2 3    down left, down, down right\n"
           "(the arrows are 8 4 6 2; Home, Page Up, End and Page Down are 7 9 1 3). "
           "The wheel turns the piece up or down.\n"
           "On a corner facet six of the eight directions turn: the four along the edges "
           "of its face as drawn, and the two diagonals along the facet's cut. "
           "In the flat view every face is drawn square, so all four arrows turn and two "
           "diagonal keys. In the isometric view and on the 3-D model a face drawn as a "
           "diamond turns with all four diagonal keys and with the two arrows along the "
           "cut.\n\n"
           "Control with the left button, the keypad or the arrows turns the whole cube; "
           "Control with 5 (or F12) turns it clockwise and Control with \"/\" (or F11) "
           "counterclockwise about the axis through the face under the pointer. "
           "Without Control, 5 and \"/\" do nothing.\n\n"
           "Holding Tab or Alt marks a move: it turns as it would without them, but it is "
           "never judged as a solve. Neither key turns the whole cube.";
}

std::string_view referencesText() {
    // One paragraph without line breaks; the width of the lines is left to the box that shows it.
    return "Twisting puzzles of this kind have been described in the puzzle columns of "
           "recreational mathematics magazines, and collectors of mechanical puzzles show "
           "the physical puzzle, with its 71 degree turns, on their web pages.";
}

// Returns an owned string, unlike its neighbours, because the text is assembled from a literal and
// the argument; a view of it would dangle once the function returned.
std::string aboutVersionText(std::string_view version) {
    // An empty version gives "Version unknown" on the second line, and "1.2" would give "Version
    // 1.2". The conditional yields a string_view in both cases, and the explicit std::string
    // around it is needed for the "+" with the literal before it. The argument is copied, so it
    // need not outlive the call.
    return "Gyrel for the Linux desktop\nVersion " +
           std::string(version.empty() ? "unknown" : version);
}

std::string_view aboutReportText() {
    // Names a file of the project instead of an address, so the text holds wherever the project is
    // kept.
    return "Report faults, or send fixes, as the project's README.md describes.";
}

std::string_view aboutWebText() {
    // Points to the same README.md as the report text; if that file is renamed, both texts have to
    // follow.
    return "Project home: the Gyrel source repository; start with its README.md.";
}
