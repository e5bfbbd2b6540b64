// The chooser's prompt, wrapped at its blanks where the screen is narrower than its lines.
#include "presentation/prompt.h"
#include "platform/console.h"
#include "platform/runtime.h"

enum { PROMPT_TEXT_WIDTH = 160 };

static const char first_line[] = "Press a letter to select a file from the list, <ESC> to exit, or";
static const char second_line[] = "<ENTER> to select the file pointed to by the select indicators";

static bool lines_fit(int columns)
{
    return text_length(first_line) <= columns && text_length(second_line) <= columns;
}

// The two lines as one sentence, for wrapping.
static const char* prompt_sentence(void)
{
    static char sentence[PROMPT_TEXT_WIDTH];
    format_text(sentence, PROMPT_TEXT_WIDTH, "%s %s", first_line, second_line);
    return sentence;
}

// The length of the row that starts text: the rest when it fits, else up to
// the last blank within the columns; a word wider than the screen is cut.
static int row_length(const char* text, int columns)
{
    int length = text_length(text);
    if (length <= columns)
        return length;
    int cut = columns;
    while (cut > 0 && text[cut] != ' ')
        cut--;
    return cut > 0 ? cut : columns;
}

// The rows of the sentence wrapped to the columns, printed when print is set.
static int wrap_sentence(int columns, bool print)
{
    const char* text = prompt_sentence();
    int rows = 0;
    while (*text != '\0') {
        int length = row_length(text, columns);
        if (print) {
            console_write(text, length);
            console_write("\n", 1);
        }
        rows++;
        text += length;
        while (*text == ' ')
            text++;
    }
    return rows;
}

int prompt_rows(int columns)
{
    return lines_fit(columns) ? 2 : wrap_sentence(columns, false);
}

void print_prompt_rows(int columns)
{
    if (!lines_fit(columns)) {
        wrap_sentence(columns, true);
        return;
    }
    print_text("%s\n", first_line);
    print_text("%s\n", second_line);
}
