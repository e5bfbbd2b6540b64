// A batch file's line has each % doubled, within its width or not at all.
#include "platform/batch_text.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(BatchText, EachPercentSignIsDoubledWithinTheWidth)
{
    struct Case {
        const char* text;
        int width;
        int result;
        const char* after;
    } cases[] = {
        { "", 1, 0, "" },
        { "C:\\DOC\\A.TXT", 13, 0, "C:\\DOC\\A.TXT" },
        { "50%OFF.TXT", 12, 0, "50%%OFF.TXT" },
        { "%A%\\%B.TXT", 14, 0, "%%A%%\\%%B.TXT" },
        { "%", 3, 0, "%%" },
        // One byte short: nothing is changed.
        { "50%OFF.TXT", 11, 1, "50%OFF.TXT" },
        { "%%", 4, 1, "%%" },
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(double_percent_signs(text, c.width), c.result) << c.text;
        EXPECT_STREQ(text, c.after) << c.text;
    }
}
