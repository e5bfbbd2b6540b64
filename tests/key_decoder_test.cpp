// Terminal bytes decoded into PC keys, from scripted pieces and from a real pipe.
#include "descriptor_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Bytes that arrive delay_ms after the piece before them.
struct Piece {
    int delay_ms;
    std::string bytes;
};

// Hands out the pieces, a byte at a time, as a terminal would deliver them to
// someone waiting the given time; the bytes end after the last piece.
class ScriptedBytes : public ByteSource {
public:
    explicit ScriptedBytes(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

    int next_byte(int wait_ms) override
    {
        while (piece_ < pieces_.size() && at_ == pieces_[piece_].bytes.size()) {
            if (piece_ + 1 == pieces_.size())
                return END_OF_BYTES;
            Piece& next = pieces_[piece_ + 1];
            if (wait_ms >= 0 && next.delay_ms > wait_ms) {
                next.delay_ms -= wait_ms;
                return NO_BYTE;
            }
            piece_++;
            at_ = 0;
        }
        if (piece_ == pieces_.size())
            return END_OF_BYTES;
        return (unsigned char)pieces_[piece_].bytes[at_++];
    }

private:
    std::vector<Piece> pieces_;
    size_t piece_ = 0;
    size_t at_ = 0;
};

struct KeyCase {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<unsigned short> keys;  // then the end of the bytes reads as ESC
};

const unsigned short ESC = 0x011B;
const unsigned short UNUSED = 0xFF00;
const unsigned short PRESS = MOUSE_PRESS_WORD;

// Every sequence is read whole: after the listed keys nothing is left but
// the end of the input, which reads as ESC.
const KeyCase key_cases[] = {
    // Characters carry their PC scan codes; case keeps the key.
    {"lower letter", {{0, "a"}}, {0x1E61}},
    {"upper letter", {{0, "Z"}}, {0x2C5A}},
    {"digit and shifted digit", {{0, "1!"}}, {0x0231, 0x0221}},
    {"space and punctuation", {{0, " ,"}}, {0x3920, 0x332C}},
    {"control letter", {{0, "\x01"}}, {0x1E01}},
    {"tab", {{0, "\t"}}, {0x0F09}},
    {"backspace as ^H and as DEL", {{0, "\b\x7F"}}, {0x0E08, 0x0E08}},
    {"Ctrl-@ has no character", {{0, std::string(1, '\0')}}, {0x0300}},
    {"byte beyond ASCII has no key", {{0, "\xE9"}}, {0x00E9}},

    // ENTER in all its forms.
    {"carriage return", {{0, "\r"}}, {0x1C0D}},
    {"line feed", {{0, "\n"}}, {0x1C0D}},
    {"keypad Enter", {{0, "\033OM"}}, {0x1C0D}},

    // ESC: alone, doubled, or followed only after the wait.
    {"lone ESC at the end", {{0, "\033"}}, {}},
    {"lone ESC, a key after the wait", {{0, "\033"}, {200, "a"}}, {ESC, 0x1E61}},
    {"ESC ESC is one ESC", {{0, "\033\033a"}}, {ESC, 0x1E61}},

    // Cursor and editing keys, CSI and SS3 forms.
    {"up", {{0, "\033[A\033OA"}}, {0x4800, 0x4800}},
    {"down", {{0, "\033[B\033OB"}}, {0x5000, 0x5000}},
    {"left and right", {{0, "\033[D\033[C\033OD\033OC"}}, {0x4B00, 0x4D00, 0x4B00, 0x4D00}},
    {"every Home", {{0, "\033[H\033OH\033[1~\033[7~"}}, {0x4700, 0x4700, 0x4700, 0x4700}},
    {"every End", {{0, "\033[F\033OF\033[4~\033[8~"}}, {0x4F00, 0x4F00, 0x4F00, 0x4F00}},
    {"PgUp PgDn Ins Del", {{0, "\033[5~\033[6~\033[2~\033[3~"}}, {0x4900, 0x5100, 0x5200, 0x5300}},
    {"F1-F4 of xterm", {{0, "\033OP\033OQ\033OR\033OS"}}, {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
    {"F1 of the VT220 and of the Linux console", {{0, "\033[11~\033[[A"}}, {0x3B00, 0x3B00}},
    {"F5-F10", {{0, "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~"}},
     {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
    {"F11 and F12", {{0, "\033[23~\033[24~"}}, {0x8500, 0x8600}},

    // A sequence split into pieces that come within the wait is one key.
    {"ESC, then the rest", {{0, "\033"}, {10, "[A"}}, {0x4800}},
    {"CSI, then the final byte", {{0, "\033["}, {10, "B"}}, {0x5000}},
    {"a parameter at a time", {{0, "\033[1"}, {10, ";"}, {10, "5A"}}, {UNUSED}},
    {"SS3, then the final byte", {{0, "\033O"}, {10, "M"}}, {0x1C0D}},
    // Pieces that come later are not waited for.
    {"CSI cut short", {{0, "\033["}, {200, "A"}}, {UNUSED, 0x1E41}},
    {"input ends inside a sequence", {{0, "\033[1"}}, {UNUSED}},

    // Modified and unknown sequences are swallowed whole as a key nobody uses.
    {"Ctrl-Up is not Up", {{0, "\033[1;5A"}}, {UNUSED}},
    {"Shift-F5 is not F5", {{0, "\033[15;2~x"}}, {UNUSED, 0x2D78}},
    {"unknown function key", {{0, "\033[99~"}}, {UNUSED}},
    {"a terminal's report", {{0, "\033[?1;2c"}}, {UNUSED}},
    {"overlong sequence", {{0, "\033[1;2;3;4;5;6;7;8;9;10;11;12A"}}, {UNUSED}},
    {"Alt and a letter", {{0, "\033x"}}, {UNUSED}},

    // The mouse's reports, in the SGR form and the older X10 one: the wheel is
    // an arrow, the first button's press a key of its own, and the rest
    // (releases, other buttons, motion) is read whole as no key.
    {"wheel up and down", {{0, "\033[<64;3;4M\033[<65;3;4M"}}, {0x4800, 0x5000}},
    {"wheel with Ctrl and Shift", {{0, "\033[<84;3;4M\033[<69;3;4M"}}, {0x4800, 0x5000}},
    {"press and release", {{0, "\033[<0;3;4M\033[<0;3;4m"}}, {PRESS, UNUSED}},
    {"press with Shift", {{0, "\033[<4;3;4M"}}, {PRESS}},
    {"other buttons", {{0, "\033[<1;3;4M\033[<2;3;4Mx"}}, {UNUSED, UNUSED, 0x2D78}},
    {"motion with the button held", {{0, "\033[<32;3;4M"}}, {UNUSED}},
    {"wheel sideways", {{0, "\033[<66;3;4M\033[<67;3;4M"}}, {UNUSED, UNUSED}},
    {"report without a cell", {{0, "\033[<0;0;4M\033[<0;3M\033[<0;;4M\033[<M"}}, {UNUSED, UNUSED, UNUSED, UNUSED}},
    {"report past any screen", {{0, "\033[<0;3;123456M"}}, {UNUSED}},
    {"report in pieces", {{0, "\033[<"}, {10, "0;3"}, {10, ";4M"}}, {PRESS}},
    {"X10 press, release and wheel", {{0, "\033[M #$\033[M##$\033[M`#$"}}, {PRESS, UNUSED, 0x4800}},
    {"X10 report cut short", {{0, "\033[M "}, {200, "a"}}, {UNUSED, 0x1E61}},

    {"no bytes at all", {{0, ""}}, {}},
};

TEST(KeyDecoder, DecodesEachCase)
{
    for (const KeyCase& c : key_cases) {
        ScriptedBytes source(c.pieces);
        std::vector<unsigned short> keys;
        for (size_t i = 0; i <= c.keys.size(); i++)
            keys.push_back(decode_key(source));
        std::vector<unsigned short> expected = c.keys;
        expected.push_back(ESC);
        EXPECT_EQ(keys, expected) << c.what;
    }
}

// A lone ESC is told from the start of a sequence by a wait of 100 ms, or of
// ESCDELAY milliseconds when that is a number.
TEST(KeyDecoder, EscWaitsAsLongAsEscdelaySays)
{
    const unsigned short UP = 0x4800, BRACKET = 0x1A5B, LETTER_A = 0x1E41;
    const struct {
        const char* escdelay;  // null: unset
        int gap_ms;            // between ESC and "[A"
        std::vector<unsigned short> keys;
    } cases[] = {
        {nullptr, 80, {UP}},
        {nullptr, 150, {ESC, BRACKET, LETTER_A}},
        {"300", 150, {UP}},
        {"20", 50, {ESC, BRACKET, LETTER_A}},
        {"0", 1, {ESC, BRACKET, LETTER_A}},
        {"soon", 80, {UP}},
        {"-5", 80, {UP}},
    };
    for (const auto& c : cases) {
        if (c.escdelay != nullptr)
            setenv("ESCDELAY", c.escdelay, 1);
        else
            unsetenv("ESCDELAY");
        ScriptedBytes source({{0, "\033"}, {c.gap_ms, "[A"}});
        std::vector<unsigned short> keys;
        for (size_t i = 0; i < c.keys.size(); i++)
            keys.push_back(decode_key(source));
        EXPECT_EQ(keys, c.keys) << (c.escdelay ? c.escdelay : "unset") << ", " << c.gap_ms << " ms";
    }
    unsetenv("ESCDELAY");
}

// A press tells its cell, counted from 0 where the report counts from 1.
TEST(KeyDecoder, PressTellsItsCell)
{
    const struct {
        const char* report;
        int row, column;
    } cases[] = {
        {"\033[<0;1;1M", 0, 0},
        {"\033[<0;80;25M", 24, 79},
        {"\033[<0;255;255M", 254, 254},
        {"\033[<16;12;7M", 6, 11},
        {"\033[M !!", 0, 0},
        {"\033[M 0\x2A", 9, 15},
    };
    for (const auto& c : cases) {
        ScriptedBytes source({{0, c.report}});
        MouseCell press = {-1, -1};
        EXPECT_EQ(decode_key(source, &press), PRESS) << c.report;
        EXPECT_EQ(press.row, c.row) << c.report;
        EXPECT_EQ(press.column, c.column) << c.report;
    }
}

TEST(KeyDecoder, EndOfInputKeepsReadingAsEsc)
{
    ScriptedBytes source({{0, "a"}});
    EXPECT_EQ(decode_key(source), 0x1E61);
    EXPECT_EQ(decode_key(source), ESC);
    EXPECT_EQ(decode_key(source), ESC);
}

// The same decoding over a pipe whose writer sends pieces with real pauses.
class PipeBytes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
    void TearDown() override
    {
        if (writer_.joinable())
            writer_.join();
        close(ends_[0]);
        if (ends_[1] >= 0)
            close(ends_[1]);
    }

    // Writes each piece after its delay, then closes the pipe.
    void send(std::vector<Piece> pieces)
    {
        writer_ = std::thread([this, pieces] {
            for (const Piece& piece : pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(piece.delay_ms));
                ssize_t written = write(ends_[1], piece.bytes.data(), piece.bytes.size());
                (void)written;
            }
            close(ends_[1]);
            ends_[1] = -1;
        });
    }

    int ends_[2] = {-1, -1};
    std::thread writer_;
};

TEST_F(PipeBytes, JoinsASequenceSentInPieces)
{
    send({{0, "\033"}, {10, "["}, {10, "B"}});
    DescriptorBytes input(ends_[0]);
    EXPECT_EQ(decode_key(input), 0x5000);
    EXPECT_EQ(decode_key(input), ESC);
}

TEST_F(PipeBytes, LoneEscDoesNotWaitForTheNextKey)
{
    // A decoder that waited for the rest would take ESC a as Alt-a.
    send({{0, "\033"}, {400, "a"}});
    DescriptorBytes input(ends_[0]);
    EXPECT_EQ(decode_key(input), ESC);
    EXPECT_EQ(decode_key(input), 0x1E61);
    EXPECT_EQ(decode_key(input), ESC);
}

// The wake descriptor of the reader below, how often it was answered, and
// whether the answer ends the wait.
int wake_reader = -1;
int wakes_answered = 0;
bool wake_ends_wait = false;

bool answer_wake()
{
    char byte = 0;
    if (read(wake_reader, &byte, 1) == 1)
        wakes_answered++;
    return wake_ends_wait;
}

// A wake while a key is awaited is answered, and the wait goes on for the key.
TEST_F(PipeBytes, AnswersTheWakeAndReadsOn)
{
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    wake_reader = wake[0];
    wakes_answered = 0;
    wake_ends_wait = false;
    send({{30, ""}, {0, "a"}});
    ASSERT_EQ(write(wake[1], "w", 1), 1);
    DescriptorBytes input(ends_[0], wake[0], answer_wake);
    EXPECT_EQ(decode_key(input), 0x1E61);
    EXPECT_EQ(wakes_answered, 1);
    EXPECT_EQ(decode_key(input), ESC);
    close(wake[0]);
    close(wake[1]);
}

// A wake whose answer ends the wait, as a change of the screen's size does,
// reads as the news of it; the key comes with the next read.
TEST_F(PipeBytes, WakeThatEndsTheWaitReadsAsAResize)
{
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    wake_reader = wake[0];
    wakes_answered = 0;
    wake_ends_wait = true;
    send({{30, ""}, {0, "a"}});
    ASSERT_EQ(write(wake[1], "w", 1), 1);
    DescriptorBytes input(ends_[0], wake[0], answer_wake);
    EXPECT_EQ(decode_key(input), SCREEN_RESIZED_WORD);
    EXPECT_EQ(decode_key(input), 0x1E61);
    EXPECT_EQ(wakes_answered, 1);
    close(wake[0]);
    close(wake[1]);
}

}  // namespace
