// The console writer: DOS display output (02h), one character at a time, so
// that standard output can be redirected and the cursor follows the text.
#include "platform/console.h"
#include "dos_calls.h"

static void display_character(char c)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x0200;
    registers.dx = (unsigned char)c;
    call_dos(&registers);
}

void console_write(const char* text, int length)
{
    for (int i = 0; i < length; i++) {
        if (text[i] == '\n')
            display_character('\r');
        display_character(text[i]);
    }
}

// DOS's standard error is the console, which no command line redirects: the
// message joins the screen's text.
void console_error_write(const char* text, int length)
{
    console_write(text, length);
}
