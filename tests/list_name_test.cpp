// The name on the list: its width in display columns and its cut in the middle to a field.
#include "display_columns.h"
#include "platform/list_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string ellipsis = "\u2026";

// A name wider than its field keeps its start and its end, the end taking the
// extension where that needs at most half the room; the start has the larger
// share otherwise. Wide characters take two columns and are never split, a
// combining mark stays with its letter, and the cut is exactly as wide as the field.
TEST(ListName, CutInTheMiddle)
{
    const struct {
        std::string name;
        int columns;
        std::string mark;
        std::string cut;
    } cases[] = {
        { "meeting-notes.md", 12, ellipsis, "meeting\u2026s.md" },
        { "meeting-notes.md", 12, "~", "meeting~s.md" },
        { "meeting-notes.md", 16, ellipsis, "meeting-notes.md" },
        { "meeting-notes.md", 15, ellipsis, "meeting-\u2026tes.md" },
        { "docker-compose.yaml", 12, ellipsis, "docker\u2026.yaml" },
        { "report-2024.markdown", 12, ellipsis, "report-\u2026down" },
        { "CMakeLists.txt", 6, ellipsis, "CMak\u2026t" },
        { "CMakeLists.txt", 2, ellipsis, "C\u2026" },
        { "CMakeLists.txt", 1, ellipsis, "\u2026" },
        { "CMakeLists.txt", 0, ellipsis, "" },
        { "\u65E5\u672C\u8A9E\u306E\u8CC7\u6599.txt", 12, ellipsis, "\u65E5\u672C\u8A9E\u2026 .txt" },
        { "\u65E5\u672C\u8A9E\u306E\u8CC7\u6599\u3067\u3059", 8, ellipsis, "\u65E5\u672C\u2026 \u3059" },
        { "cafe\u0301-au-lait-notes", 7, ellipsis, "cafe\u0301\u2026es" },
        { "notes-au-cafe\u0301", 7, ellipsis, "note\u2026fe\u0301" },
        { "\u00DCber-Gr\u00F6\u00DFe-Liste.md", 10, ellipsis, "\u00DCber-G\u2026.md" },
    };
    for (const auto& c : cases) {
        std::string cut = cut_in_middle(c.name, c.columns, c.mark);
        EXPECT_EQ(cut, c.cut) << c.name << " in " << c.columns;
        if (text_columns(c.name) > c.columns) {
            EXPECT_EQ(text_columns(cut), c.columns) << c.name << " in " << c.columns;
        }
    }
}

// Columns as the terminal shows them: wide characters two, combining marks none.
TEST(ListName, DisplayColumns)
{
    const struct {
        std::string text;
        int columns;
    } cases[] = {
        { "CMakeLists.txt", 14 },
        { "\u00DCber-Gr\u00F6\u00DFe.md", 13 },
        { "cafe\u0301.txt", 8 },
        { "\u65E5\u672C\u8A9E.txt", 10 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_columns(c.text), c.columns) << c.text;
}

DirEntry entry_named(const char* dos_name, const char* host_name)
{
    DirEntry entry{};
    std::strcpy(entry.name, dos_name);
    std::strcpy(entry.host_name, host_name);
    return entry;
}

// The list shows the host's spelling, its control bytes and broken UTF-8 as
// the console shows them, each one column.
TEST(ListName, HostNameAsTheConsoleShowsIt)
{
    const struct {
        const char* dos_name;
        const char* host_name;
        const char* shown;
    } cases[] = {
        { "CMAKEL~1.TXT", "CMakeLists.txt", "CMakeLists.txt" },
        { "__BER-~1.MD", "\u00DCber-Gr\u00F6\u00DFe.md", "\u00DCber-Gr\u00F6\u00DFe.md" },
        { "A_B~1.TXT", "a\033[2Jb.txt", "a?[2Jb.txt" },
        { "BAD_~1.TXT", "bad\xFF\xFE.txt", "bad??.txt" },
        { "README.TXT", "", "README.TXT" },
    };
    for (const auto& c : cases) {
        DirEntry entry = entry_named(c.dos_name, c.host_name);
        char text[64];
        list_name_text(&entry, 40, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << c.host_name;
        EXPECT_EQ(list_name_columns(&entry), text_columns(c.shown)) << c.host_name;
    }
}

} // namespace
