// The accelerator table: every key binding, case-sensitive letters, keypad keys with and
// without NumLock, the Control variants and plain F11/F12 against Control+F11/F12.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/play/accelerators.h"
#include "shell/play/commands.h"
#include "shell/play/menu.h"

namespace {

// One key press and the command expected from it. The character is 0 for keys that type nothing,
// and also for the keypad keys pressed with Control.
struct KeyCase {
    Key key;
    char32_t character;
    KeyModifiers modifiers;
    int command;  // 0: no command
};

// The fields are positional: Control, Shift, Alt. Reordering them in KeyModifiers would silently
// change what every table below tests.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kShift{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};

Key ch() { return Key::Character; }

TEST(Accelerators, EveryBinding) {
    // Letters are listed in both cases, and 'G' comes with Shift while 'W' comes without, so a
    // capital is recognised by its character and does not depend on the Shift flag. Each turn with
    // Control has the plain turn's number plus 40: Up gives 300 and Control with Up 340, the
    // keypad's divide key 307 and 347.
    const std::vector<KeyCase> cases = {
        {Key::F3, 0, kNone, 100}, {ch(), 'g', kNone, 100}, {ch(), 'G', kShift, 100},
        {Key::F4, 0, kNone, 101}, {ch(), 'w', kNone, 101}, {ch(), 'W', kNone, 101},
        {Key::F10, 0, kNone, 102}, {ch(), 'q', kNone, 102}, {ch(), 'Q', kNone, 102},
        {Key::Escape, 0, kNone, 103},
        {Key::F5, 0, kNone, 200}, {ch(), 'u', kNone, 200}, {ch(), 'U', kNone, 200},
        {Key::F6, 0, kNone, 201}, {ch(), 'r', kNone, 201}, {ch(), 'R', kNone, 201},
        {ch(), 'c', kNone, 202}, {ch(), 'C', kNone, 202},
        {Key::F7, 0, kNone, 203}, {ch(), 'p', kNone, 203}, {ch(), 'P', kNone, 203},
        {Key::F8, 0, kNone, 204}, {ch(), 'z', kNone, 204}, {ch(), 'Z', kNone, 204},
        {Key::F9, 0, kNone, 205}, {ch(), 's', kNone, 205}, {ch(), 'S', kNone, 205},
        {Key::F11, 0, kNone, 206}, {ch(), 'o', kNone, 206}, {ch(), 'O', kNone, 206},
        {ch(), '.', kNone, 207}, {ch(), '>', kShift, 207},
        {ch(), ',', kNone, 208}, {ch(), '<', kShift, 208},
        {ch(), '@', kShift, 209},
        {ch(), 'v', kNone, 210}, {ch(), 'V', kNone, 210},
        {ch(), 'b', kNone, 250}, {ch(), 'B', kNone, 250},
        {Key::F12, 0, kNone, 211}, {ch(), 'm', kNone, 211}, {ch(), 'M', kNone, 211},
        {ch(), '?', kShift, 900}, {ch(), '!', kShift, 901}, {ch(), '^', kShift, 902},
        {ch(), 'a', kNone, 903}, {ch(), 'A', kNone, 903}, {Key::F1, 0, kNone, 903},
        {ch(), 'c', kCtrl, 230}, {ch(), 'v', kCtrl, 231}, {ch(), 'l', kNone, 232}, {ch(), 'L', kShift, 232},
        {ch(), 'j', kNone, 260}, {ch(), 'J', kShift, 260},
        // Keypad with NumLock (digits) and without (cursor keys), plain and with Control.
        {Key::Keypad8, '8', kNone, 300}, {Key::Up, 0, kNone, 300},
        {Key::Keypad6, '6', kNone, 301}, {Key::Right, 0, kNone, 301},
        {Key::Keypad2, '2', kNone, 302}, {Key::Down, 0, kNone, 302},
        {Key::Keypad4, '4', kNone, 303}, {Key::Left, 0, kNone, 303},
        {Key::Keypad5, '5', kNone, 305}, {Key::Clear, 0, kNone, 305},
        {Key::KeypadDivide, '/', kNone, 307},
        {Key::Keypad9, '9', kNone, 308}, {Key::PageUp, 0, kNone, 308},
        {Key::Keypad3, '3', kNone, 309}, {Key::PageDown, 0, kNone, 309},
        {Key::Keypad1, '1', kNone, 310}, {Key::End, 0, kNone, 310},
        {Key::Keypad7, '7', kNone, 311}, {Key::Home, 0, kNone, 311},
        {Key::Keypad8, 0, kCtrl, 340}, {Key::Up, 0, kCtrl, 340},
        {Key::Keypad6, 0, kCtrl, 341}, {Key::Right, 0, kCtrl, 341},
        {Key::Keypad2, 0, kCtrl, 342}, {Key::Down, 0, kCtrl, 342},
        {Key::Keypad4, 0, kCtrl, 343}, {Key::Left, 0, kCtrl, 343},
        {Key::Keypad5, 0, kCtrl, 345}, {Key::Clear, 0, kCtrl, 345},
        {Key::KeypadDivide, 0, kCtrl, 347},
        {Key::Keypad9, 0, kCtrl, 348}, {Key::PageUp, 0, kCtrl, 348},
        {Key::Keypad3, 0, kCtrl, 349}, {Key::PageDown, 0, kCtrl, 349},
        {Key::Keypad1, 0, kCtrl, 350}, {Key::End, 0, kCtrl, 350},
        {Key::Keypad7, 0, kCtrl, 351}, {Key::Home, 0, kCtrl, 351},
        // Plain F11 and F12 are orient and renderer; with Control they turn the whole cube.
        {Key::F12, 0, kCtrl, 345}, {Key::F11, 0, kCtrl, 347},
    };
    // The expected number is wrapped in an optional, so a press that yields no command fails just
    // like one that yields the wrong command. The character is printed as a number because many
    // rows have none.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(translateAccelerator(c.key, c.character, c.modifiers), std::optional<int>(c.command))
            << "key " << static_cast<int>(c.key) << " char " << static_cast<int>(c.character);
    }
}

// The keyboard cursor's keys (Shift with the cursor keys, brackets and braces), the move
// entry and the shared games.
TEST(Accelerators, CursorMoveEntryAndSharedGameKeys) {
    // The cursor commands run clockwise in eighths of a circle from 360 for Up, so PageUp is 361
    // and Right 362. The plain turns are numbered differently, straight directions first: Up 300,
    // Right 301, PageUp 308.
    const std::vector<KeyCase> cases = {
        {Key::Up, 0, kShift, 360},       {Key::PageUp, 0, kShift, 361}, {Key::Right, 0, kShift, 362},
        {Key::PageDown, 0, kShift, 363}, {Key::Down, 0, kShift, 364},   {Key::End, 0, kShift, 365},
        {Key::Left, 0, kShift, 366},     {Key::Home, 0, kShift, 367},
        {ch(), ']', kNone, 370},         {ch(), '[', kNone, 371},       {ch(), '}', kShift, 372},
        {ch(), '{', kShift, 373},        {ch(), ';', kNone, 234},
        {ch(), 'u', kCtrl, 221},         {ch(), 'b', kCtrl, 222},       {ch(), 'd', kCtrl, 223},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(translateAccelerator(c.key, c.character, c.modifiers), std::optional<int>(c.command))
            << "key " << static_cast<int>(c.key) << " char " << static_cast<int>(c.character);
}

TEST(Accelerators, KeysWithoutAMeaningGiveNothing) {
    // These are near misses of real bindings: a bound key with a modifier it does not take, a
    // modifier too many, or a character from the wrong key. A lookup that ignored surplus
    // modifiers would pass EveryBinding and fail here.
    const std::vector<KeyCase> cases = {
        {ch(), 'y', kNone, 0},         {ch(), ':', kNone, 0},         {ch(), '/', kNone, 0},  // '/' typed outside the keypad
        {ch(), 'q', kCtrl, 0},         {ch(), 'q', kAlt, 0},   // letters need no modifier
        {ch(), 'l', kCtrl, 0},         {ch(), 'v', kAlt, 0},
        {ch(), 'c', KeyModifiers{true, false, true}, 0},       // Control-C, not with Alt
        {Key::F3, 0, kCtrl, 0},        {Key::F3, 0, kShift, 0},
        {Key::Up, 0, KeyModifiers{true, true, false}, 0},  {Key::Up, 0, kAlt, 0},  // Shift+Up moves the cursor
        {Key::F2, 0, kNone, 0},        {Key::Keypad0, '0', kNone, 0},
        {Key::Escape, 0, kCtrl, 0},    {Key::Tab, '\t', kNone, 0},
    };
    // The result is compared with an empty optional, so a command numbered 0 would fail too; the
    // zeros in the rows are not read.
    for (const KeyCase& c : cases)
        EXPECT_EQ(translateAccelerator(c.key, c.character, c.modifiers), std::nullopt)
            << "key " << static_cast<int>(c.key) << " char " << static_cast<int>(c.character);
}

// Checked in one direction only: each menu item needs a key, but a key may exist without a menu
// item.
TEST(Accelerators, EveryMenuCommandHasAKey) {
    std::set<int> bound;
    for (const Accelerator& a : acceleratorTable()) bound.insert(a.command);
    for (const MenuPopup& popup : menuBar())
        for (const MenuItem& item : popup.items) EXPECT_TRUE(bound.count(item.command)) << item.text;
}

TEST(Menu, PopupsItemsAndShortcutTexts) {
    auto bar = menuBar();
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0].text, "&File");
    EXPECT_EQ(bar[1].text, "&Edit");
    EXPECT_EQ(bar[2].text, "&View");
    EXPECT_EQ(bar[3].text, "&Help");
    // Asserted, not expected, because the checks below index up to item 20 and must not run on a
    // shorter menu. In the item texts '&' stands before the Alt letter and a tab separates the
    // label from the keys shown.
    ASSERT_EQ(bar[1].items.size(), 21u);
    EXPECT_EQ(bar[1].items[4].text, "Randomi&ze\tZ, F8");
    EXPECT_EQ(bar[1].items[4].command, 204);
    EXPECT_EQ(bar[1].items[11].text, "Di&mension\tM, F12");
    EXPECT_EQ(bar[1].items[12].text, "&Hint\tH");
    EXPECT_EQ(bar[1].items[12].command, 212);
    EXPECT_EQ(bar[1].items[15].text, "S&tatistics\tT");
    EXPECT_EQ(bar[1].items[15].command, 220);
    EXPECT_EQ(bar[3].items[3].text, "&About\tA, F1");
    EXPECT_EQ(bar[3].items[3].command, 903);
    EXPECT_EQ(bar[1].items[20].text, "&Jumbling...\tJ");
    EXPECT_EQ(bar[1].items[20].command, 260);
}

TEST(Accelerators, ViewKeys) {
    // The digits are one above the angle they choose: '1' gives angle 0 and '4' angle 3.
    const std::vector<std::pair<char, int>> cases = {
        {'+', commandNumber(Command::ZoomIn)},    {'=', commandNumber(Command::ZoomIn)},
        {'-', commandNumber(Command::ZoomOut)},   {'n', rendererCommandNumber(Renderer::FlatNet)},
        {'I', rendererCommandNumber(Renderer::Isometric)},          {'d', rendererCommandNumber(Renderer::SolidModel)},
        {'1', viewAngleCommandNumber(0)},         {'4', viewAngleCommandNumber(3)},
        {'k', commandNumber(Command::ToggleStatusBar)},
    };
    for (const auto& [character, command] : cases)
        EXPECT_EQ(translateAccelerator(Key::Character, static_cast<char32_t>(character), {}), std::optional<int>(command))
            << character;
    // The keypad's digits stay the turns at the pointer.
    EXPECT_EQ(translateAccelerator(Key::Keypad1, '1', {}), std::optional<int>(310));
}

// Alt with a letter reaches every item of an open popup: no two items share their letter.
TEST(Menu, EveryItemOfAPopupHasItsOwnAltLetter) {
    for (const MenuPopup& popup : menuBar()) {
        // A new set for each popup: two popups may use the same letter, because only the open
        // one's items compete.
        std::set<char> letters;
        for (const MenuItem& item : popup.items) {
            const std::size_t amp = item.text.find('&');
            // The letter is read from the position after '&', so an item without one has to end
            // the test before that read.
            ASSERT_NE(amp, std::string_view::npos) << item.text;
            // Compared in lower case, so "&About" and an item marked "&a" would clash. The cast to
            // unsigned char is needed because tolower is undefined for negative values.
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(item.text[amp + 1])));
            EXPECT_TRUE(letters.insert(letter).second) << popup.text << ": " << item.text;
        }
    }
    std::set<char> popupLetters;
    for (const MenuPopup& popup : menuBar()) EXPECT_TRUE(popupLetters.insert(popup.text[popup.text.find('&') + 1]).second);
}

// The Edit menu in groups; the View menu's renderers and viewing angles are exclusive choices.
TEST(Menu, GroupsAndChoices) {
    const MenuPopup& edit = menuBar()[1];
    // Starts at one because the first group carries no mark, which the check on item 0 confirms.
    // Four marked items therefore make five groups.
    int groups = 1;
    for (const MenuItem& item : edit.items) groups += item.groupStart ? 1 : 0;
    EXPECT_GE(groups, 5);
    EXPECT_FALSE(edit.items[0].groupStart);
    // Keyed by the choice number, where 0 means the item belongs to no exclusive set. The map is
    // sorted, so the renderers must have the lower number and the angles the higher, and each
    // vector keeps menu order, so the order of the items is tested as well.
    std::map<int, std::vector<int>> choices;
    for (const MenuItem& item : menuBar()[2].items)
        if (item.choice != 0) {
            EXPECT_TRUE(item.checkable) << item.text;
            choices[item.choice].push_back(item.command);
        }
    // Has to stop the test on failure, since the lines below dereference the first and second
    // entries.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices.begin()->second,
              (std::vector<int>{rendererCommandNumber(Renderer::FlatNet), rendererCommandNumber(Renderer::Isometric), rendererCommandNumber(Renderer::SolidModel)}));
    EXPECT_EQ(std::next(choices.begin())->second,
              (std::vector<int>{viewAngleCommandNumber(0), viewAngleCommandNumber(1), viewAngleCommandNumber(2),
                                viewAngleCommandNumber(3)}));
}

// Every key a menu item shows beside its text gives that item's command, and every item
// with a letter command in the accelerator table shows that letter.
TEST(Menu, ShownKeysAreTheAcceleratorsOfTheirCommands) {
    // Indexed by the number in the name less one: "F1" is at 0 and "F12" at 11.
    const Key functionKeys[] = {Key::F1, Key::F2, Key::F3, Key::F4,  Key::F5,  Key::F6,
                                Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
    for (const MenuPopup& popup : menuBar())
        for (const MenuItem& item : popup.items) {
            SCOPED_TRACE(std::string(item.text));
            const std::size_t tab = item.text.find('\t');
            ASSERT_NE(tab, std::string_view::npos) << "every item shows a key";
            std::string_view keys = item.text.substr(tab + 1);
            bool letterShown = false;
            // Takes one name off the front per pass. "Z, F8" gives "Z" and leaves "F8"; the next
            // pass finds no comma, takes the whole rest and leaves nothing, which ends the loop.
            while (!keys.empty()) {
                const std::size_t comma = keys.find(", ");
                const std::string_view name = keys.substr(0, comma);
                // The last name needs its own case: npos + 2 wraps round to 1, so "F8" would leave
                // "8" behind to be read as another key.
                keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 2);
                std::optional<int> command;
                if (name.starts_with("Ctrl+")) {
                    ASSERT_EQ(name.size(), 6u);
                    // The menu shows a capital but the Control bindings are tested with small
                    // letters, so "Ctrl+C" is looked up as 'c'. The size check above ensures there
                    // is exactly one character after the five of the prefix.
                    const char letter = static_cast<char>(name[5] - 'A' + 'a');
                    command = translateAccelerator(Key::Character, static_cast<char32_t>(letter), kCtrl);
                    letterShown = true;
                } else if (name.size() > 1 && name[0] == 'F') {
                    const int n = std::stoi(std::string(name.substr(1)));
                    // Guards the array index below: "F0" or "F13" would read outside the twelve
                    // keys.
                    ASSERT_TRUE(n >= 1 && n <= 12);
                    command = translateAccelerator(functionKeys[n - 1], 0, kNone);
                } else {
                    ASSERT_EQ(name.size(), 1u);
                    command = translateAccelerator(Key::Character, static_cast<char32_t>(name[0]), kNone);
                    letterShown = true;
                }
                // An empty optional never equals a number, so a shown key that is bound to nothing
                // fails here as well.
                EXPECT_EQ(command, item.command) << name;
            }
            // A command that has a letter key shows one.
            bool hasCharacter = false;
            for (const Accelerator& a : acceleratorTable())
                hasCharacter = hasCharacter || (a.key == Key::Character && a.command == item.command);
            // Equality tests both directions: an item may not hide a character key its command
            // has, nor show one when the table has none. Control with a letter counts as a letter
            // on both sides, since those entries use Key::Character too.
            EXPECT_EQ(letterShown, hasCharacter);
        }
}

}  // namespace
