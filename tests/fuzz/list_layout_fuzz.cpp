// The list and the chooser at random screen sizes over names of random display
// widths, driven as the driver drives them, over a BIOS and console of this
// file's own that model a terminal's screen: every line the list and the
// prompt write fits its row, nothing scrolls while the chooser waits, the
// indicators never cover a line's text, and the key that ends the wait takes
// the file its line shows (ENTER the marked line, a letter its own line), the
// same file staying marked across a resize.
#include "console_text.h"
#include "driver/driver.h"
#include "fuzz_check.h"
#include "platform/bios.h"
#include "platform/display.h"
#include "platform/console.h"
#include "presentation/chooser.h"
#include "presentation/file_list.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

namespace {

// The fuzz input read a byte at a time; zeros once it runs out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned byte() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned word() { return byte() | byte() << 8; }
    bool empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the program accepts of a terminal: 40 x 10 up to what the BIOS's bytes address.
int random_rows(Input& in) { return 10 + (int)(in.byte() % 246); }
int random_columns(Input& in) { return 40 + (int)(in.byte() % 216); }

struct Size {
    int rows;
    int columns;
};

enum class Kind { blank, text, indicator };

struct Cell {
    Kind kind;
    std::string text;  // empty behind a wide character
};

const char left_indicator[] = "\xDB\xDB\xDB \x10";
const char right_indicator[] = "\x11 \xDB\xDB\xDB";
enum { INDICATOR_LENGTH = 5, LETTER_COLUMN = 6, NAME_COLUMN = 12 };

// Keystrokes as INT 16h gives them.
enum : unsigned short {
    KEY_UP = 0x4800,
    KEY_DOWN = 0x5000,
    KEY_RETURN = 0x1C0D,
    KEY_ESCAPE = 0x011B,
    KEY_LEFT = 0x4B00,
    KEY_RESIZED = 0xFE00,
};

struct Terminal {
    int rows = 25;
    int columns = 80;
    std::vector<std::vector<Cell>> screen;
    int row = 0;
    int column = 0;  // columns: the wrap is pending
    bool cut_at_edge = false;  // the banner's rules pass a narrow screen and are cut there
    bool scrolled = false;
    int marked_row = -1;       // where the left indicator stands
    std::deque<unsigned short> keys;
    std::deque<Size> sizes;  // the size each resize key brings
    unsigned short last_key = 0;  // of this wait, 0 before the first
    int row_before_key = -1;      // the marked row when the last key came
    int entry_before_key = -1;    // and the entry it showed
    int entry_of_letter = -1;     // the entry on the line of the last key's letter
    bool letter_shown = false;    // that line is on the list
    int carried = 0;              // the entry the wait starts on, where it is shown

    void blank()
    {
        screen.assign((std::size_t)rows, std::vector<Cell>((std::size_t)columns, Cell{Kind::blank, " "}));
        marked_row = -1;
    }
};

Terminal terminal;

locale_t width_locale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

void line_feed()
{
    terminal.column = 0;
    if (terminal.row < terminal.rows - 1) {
        terminal.row++;
        return;
    }
    terminal.screen.erase(terminal.screen.begin());
    terminal.screen.emplace_back((std::size_t)terminal.columns, Cell{Kind::blank, " "});
    terminal.scrolled = true;
    if (terminal.marked_row >= 0)
        terminal.marked_row--;
}

// Puts one character at the cursor, as wide as wcwidth says; a combining one
// joins what is there. A character past the last column is a line that did
// not fit its row, unless the screen is cut at its edge.
void put_character(const std::string& character, Kind kind)
{
    wchar_t wide = 0;
    std::mbstate_t state{};
    locale_t previous = uselocale(width_locale());
    std::size_t length = std::mbrtowc(&wide, character.data(), character.size(), &state);
    int width = length == character.size() ? wcwidth(wide) : -1;
    uselocale(previous);
    FUZZ_CHECK(width >= 0);  // the console lets through only what the terminal knows
    if (width == 0)
        return;
    if (character == " ")
        kind = Kind::blank;
    if (terminal.column + width > terminal.columns) {
        FUZZ_CHECK(terminal.cut_at_edge);
        return;
    }
    std::vector<Cell>& line = terminal.screen[(std::size_t)terminal.row];
    line[(std::size_t)terminal.column] = Cell{kind, character};
    if (width == 2)
        line[(std::size_t)terminal.column + 1] = Cell{kind, ""};
    terminal.column += width;
}

// The indicators stand on blanks, or where they stood before.
void put_indicator(const char* text)
{
    FUZZ_CHECK(terminal.column + INDICATOR_LENGTH <= terminal.columns);
    std::vector<Cell>& line = terminal.screen[(std::size_t)terminal.row];
    for (int k = 0; k < INDICATOR_LENGTH; k++) {
        Cell& cell = line[(std::size_t)(terminal.column + k)];
        FUZZ_CHECK(cell.kind != Kind::text);
        cell = Cell{Kind::indicator, std::string(1, text[k])};
    }
    if (terminal.column == 0)
        terminal.marked_row = terminal.row;
    terminal.column += INDICATOR_LENGTH;
}

void answer_video(unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx)
{
    switch (*ax >> 8) {
    case SET_CURSOR_POSITION:
        terminal.row = *dx >> 8;
        terminal.column = *dx & 0xFF;
        FUZZ_CHECK(terminal.row < terminal.rows && terminal.column < terminal.columns);
        break;
    case GET_CURSOR_POSITION:
        *dx = (unsigned short)(terminal.row << 8 | (terminal.column < terminal.columns ? terminal.column
                                                                                        : terminal.columns - 1));
        break;
    case SCROLL_UP:
    case SCROLL_DOWN:
        FUZZ_CHECK((*ax & 0xFF) == 0 && *cx == 0);  // only the whole screen is blanked
        terminal.blank();
        break;
    case GET_VIDEO_MODE:
        *ax = (unsigned short)(terminal.columns << 8 | 3);
        *bx = 0;
        break;
    }
}

// The list's lines as the screen shows them: rows from first_row whose letter
// runs on from A.
int listed_lines(int first_row)
{
    int lines = 0;
    for (int row = first_row; row < terminal.rows; row++, lines++) {
        const std::vector<Cell>& line = terminal.screen[(std::size_t)row];
        if (line[LETTER_COLUMN].text != std::string(1, (char)('A' + lines)))
            break;
    }
    return lines;
}

// Each name starts with a character of its own: the entry a line shows, or -1
// where the name's start is not shown.
const char tags[] = "0123456789abcde";

int entry_on_row(int row)
{
    const std::string& first = terminal.screen[(std::size_t)row][NAME_COLUMN].text;
    const char* tag = first.size() == 1 ? std::strchr(tags, first[0]) : nullptr;
    return tag != nullptr && *tag != '\0' ? (int)(tag - tags) : -1;
}

// The listing the chooser waits on: the row of its line A and its lines.
int first_row_shown = 0;
int lines_shown = 0;

int row_of_letter(unsigned short key)
{
    int letter = (key & 0xFF) & ~0x20;
    int line = letter - 'A';
    return letter >= 'A' && line < lines_shown ? first_row_shown + line : -1;
}

bool is_letter(unsigned short key)
{
    int c = key & 0xFF;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The wait starts on the file it was on before a resize, or on line A where
// that file is no longer shown; on the newest file at first.
void check_wait_starts_on_the_carried_entry()
{
    int row = terminal.marked_row;
    FUZZ_CHECK(row >= first_row_shown && row < first_row_shown + lines_shown);
    int index = entry_on_row(row);
    if (terminal.carried < lines_shown)
        FUZZ_CHECK(index < 0 || index == terminal.carried);
    else
        FUZZ_CHECK(row == first_row_shown);
}

// A key that ends the wait must have ended it: before the next key is read,
// the one before was one the chooser ignores or an arrow, which moved the
// indicators by one line within the list, or not past its ends.
void check_key_was_taken_in(unsigned short key)
{
    FUZZ_CHECK(key != KEY_RETURN && key != KEY_ESCAPE && key != KEY_RESIZED);
    FUZZ_CHECK(!terminal.letter_shown);
    int before = terminal.row_before_key;
    int now = terminal.marked_row;
    int last_row = first_row_shown + lines_shown - 1;
    FUZZ_CHECK(now >= first_row_shown && now <= last_row);
    if (key == KEY_UP)
        FUZZ_CHECK(now == (before > first_row_shown ? before - 1 : before));
    else if (key == KEY_DOWN)
        FUZZ_CHECK(now == (before < last_row ? before + 1 : before));
    else
        FUZZ_CHECK(now == before);
}

unsigned short next_key()
{
    if (terminal.last_key != 0)
        check_key_was_taken_in(terminal.last_key);
    else
        check_wait_starts_on_the_carried_entry();
    FUZZ_CHECK(!terminal.scrolled);
    terminal.row_before_key = terminal.marked_row;
    terminal.entry_before_key = terminal.marked_row >= 0 ? entry_on_row(terminal.marked_row) : -1;
    unsigned short key = KEY_ESCAPE;  // when the script runs out
    if (!terminal.keys.empty()) {
        key = terminal.keys.front();
        terminal.keys.pop_front();
    }
    if (key == KEY_RESIZED) {
        Size size = terminal.sizes.front();
        terminal.sizes.pop_front();
        terminal.rows = size.rows;
        terminal.columns = size.columns;
        terminal.blank();
        terminal.row = 0;
        terminal.column = 0;
    }
    terminal.last_key = key;
    int letter_row = row_of_letter(key);
    terminal.letter_shown = is_letter(key) && letter_row >= 0;
    terminal.entry_of_letter = terminal.letter_shown ? entry_on_row(letter_row) : -1;
    return key;
}

} // namespace

int screen_rows(void)
{
    return terminal.rows;
}

// As on a terminal: the right indicator moves past a line that reaches under it.
bool indicator_follows_line(void)
{
    return true;
}

// The screen draws its indicators where the cursor puts them.
bool indicators_as_text(void)
{
    return false;
}

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    if (number == VIDEO_INTERRUPT)
        answer_video(ax, bx, cx, dx);
    else if (number == EQUIPMENT_INTERRUPT)
        *ax = 0x0020;
    else if (number == KEYBOARD_INTERRUPT)
        *ax = next_key();
    *flags = 0;
    return 0;
}

// The screen stands in for the whole console, so the error stream is its
// too; the list never writes to it.
void console_error_write(const char*, int) {}

// The text as the terminal's console shows it: the indicators in their
// glyphs, everything else made safe.
void console_write(const char* text, int length)
{
    std::string bytes(text, (std::size_t)length);
    if (bytes == left_indicator || bytes == right_indicator) {
        put_indicator(text);
        return;
    }
    if (bytes == "     " && terminal.column == 0 && terminal.row == terminal.marked_row)
        terminal.marked_row = -1;  // the left indicator erased
    std::string shown = console_display_text(text, (std::size_t)length, Glyphs::escaped);
    for (std::size_t at = 0; at < shown.size();) {
        if (shown[at] == '\n') {
            line_feed();
            at++;
            continue;
        }
        std::size_t size = 1;
        unsigned char lead = (unsigned char)shown[at];
        if (lead >= 0xF0)
            size = 4;
        else if (lead >= 0xE0)
            size = 3;
        else if (lead >= 0xC0)
            size = 2;
        put_character(shown.substr(at, size), Kind::text);
        at += size;
    }
}

namespace {

// Characters of every width, and some the console must make safe.
const char* const palette[] = {
    "a", "b", "x", "Z", "7", ".", "-", " ", "_", "\xC3\xA9",
    "\xE6\x97\xA5", "\xE8\xAA\x9E", "\xEF\xBC\xA1",  // wide: CJK, a fullwidth letter
    "\xCC\x81", "\xCC\x88",                          // combining marks
    "\xF0\x9F\x98\x80", "\xF0\x9F\x91\xA8", "\xF0\x9F\x8F\xBD",  // emoji, a skin tone
    "\xE2\x80\x8D", "\xEF\xB8\x8F", "\xF3\xA0\x81\xA7",          // joiner, variation selector, tag
    "\xE2\x80\xAE", "\xE2\x80\xA8", "\xE2\x81\xA6", "\xEF\xBB\xBF",  // bidi, separator, isolate, BOM
    "\x01", "\x1B[2J", "\xFF", "\x80", "\xCD\xB8",                // controls, broken UTF-8, unassigned
    "\xEA\xB0\x80", "\xE1\x85\xA1",                              // a Hangul syllable, a vowel jamo
};

DirEntry random_entry(Input& in, int index)
{
    DirEntry entry{};
    std::string name(1, tags[index]);
    int characters = (int)(in.byte() % 48);
    for (int k = 0; k < characters; k++) {
        const char* piece = palette[in.byte() % (sizeof palette / sizeof palette[0])];
        if (name.size() + std::strlen(piece) >= sizeof entry.host_name)
            break;
        name += piece;
    }
    std::memcpy(entry.host_name, name.data(), name.size());
    std::snprintf(entry.name, sizeof entry.name, "%c~1.TXT", tags[index]);
    entry.attribute = (unsigned short)(in.byte() & 0x3F);
    entry.date = (unsigned short)in.word();
    entry.time = (unsigned short)in.word();
    unsigned digits = in.byte() % 13;
    long size = 0;
    for (unsigned k = 0; k < digits; k++)
        size = size * 10 + (long)(in.byte() % 10);
    entry.size = size;
    return entry;
}

unsigned short random_key(Input& in)
{
    unsigned choice = in.byte();
    switch (choice % 9) {
    case 0:
    case 1:
        return KEY_UP;
    case 2:
        return KEY_DOWN;
    case 3:
        return KEY_RETURN;
    case 4:
        return KEY_ESCAPE;
    case 5:
        return KEY_LEFT;
    case 6: {
        Size size = {random_rows(in), random_columns(in)};
        terminal.sizes.push_back(size);
        return KEY_RESIZED;
    }
    default:  // a letter of the list or past it, in either case, or a digit
        return (unsigned short)(choice % 3 == 0 ? '0' + choice % 10 : (choice & 1 ? 'a' : 'A') + (choice >> 1) % 20);
    }
}

// After a listing: its lines from first_row, at least one, the newest files
// that fit, each once.
void check_listing(int first_row, const RecencyList& list)
{
    FUZZ_CHECK(first_row >= 0 && first_row < terminal.rows);
    lines_shown = listed_lines(first_row);
    first_row_shown = first_row;
    FUZZ_CHECK(lines_shown >= 1 && lines_shown <= list.count);
    std::vector<bool> seen((std::size_t)list.count, false);
    for (int line = 0; line < lines_shown; line++) {
        int index = entry_on_row(first_row + line);
        if (index < 0)
            continue;
        FUZZ_CHECK(index < lines_shown && !seen[(std::size_t)index]);
        seen[(std::size_t)index] = true;
    }
}

// The entry the chooser returned is the one on the line its last key took.
void check_choice(int choice, int marked)
{
    unsigned short key = terminal.last_key;
    if (key == KEY_ESCAPE) {
        FUZZ_CHECK(choice == CHOICE_CANCEL);
        return;
    }
    if (key == KEY_RESIZED) {
        FUZZ_CHECK(choice == CHOICE_SCREEN_CHANGED);
        FUZZ_CHECK(terminal.entry_before_key < 0 || terminal.entry_before_key == marked);
        return;
    }
    FUZZ_CHECK(choice >= 0 && choice < lines_shown);
    FUZZ_CHECK(key == KEY_RETURN || terminal.letter_shown);
    int index = key == KEY_RETURN ? terminal.entry_before_key : terminal.entry_of_letter;
    FUZZ_CHECK(index < 0 || index == choice);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool host_names = [] { return unsetenv("RECDIR_NAMES") == 0; }();
    (void)host_names;
    Input in(data, size);
    terminal = Terminal{};
    terminal.rows = random_rows(in);
    terminal.columns = random_columns(in);
    // The list follows the banner, or starts wherever the cursor stands.
    bool banner = (in.byte() & 1) != 0;
    terminal.row = (int)(in.byte() % (unsigned)terminal.rows);
    terminal.blank();

    RecencyList list{};
    list.count = 1 + (int)(in.byte() % RECENCY_CAPACITY);
    for (int k = 0; k < list.count; k++)
        list.entries[k] = random_entry(in, k);
    while (!in.empty() && terminal.keys.size() < 64)
        terminal.keys.push_back(random_key(in));

    int marked = 0;
    int choice = CHOICE_SCREEN_CHANGED;
    while (choice == CHOICE_SCREEN_CHANGED) {
        if (banner) {
            terminal.cut_at_edge = true;
            print_banner();
            terminal.cut_at_edge = false;
        }
        banner = true;
        terminal.scrolled = false;
        terminal.last_key = 0;
        int first_row = print_file_list(&list, list.count);
        check_listing(first_row, list);
        terminal.carried = marked;
        choice = choose_entry(&list, list.count, first_row, &marked);
        check_choice(choice, marked);
    }
    return 0;
}
