// The program's own texts: the help screen, the banner above the list and the version line.
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/screen.h"

// Prints fixed texts through the console layer; the help screen, banner and version line share one
// version string, so they cannot disagree.
static const char version[] = "1.4";

// The width may be 79 at most, as the line end takes the cell after the last dash: 72 fills 73 of
// the 80.
static void print_rule(int width)
{
    char rule[80];
    for (int i = 0; i < width; i++)
        rule[i] = '-';
    rule[width] = '\n';
    // No null ends the array, so the byte count must go with it.
    console_write(rule, width + 1);
}

// Leaves the screen uncleared, so the refusal that refuse_word prints just before is not wiped.
void print_help(void)
{
    print_text("RECDIR   %s\n", version);
    print_rule(58);
    print_text("Shows the most recently modified files in the specified\n");
    print_text("directory and allows you to select one to be placed in the\n");
    print_text("command written to RECDIR$$.BAT                    \n");
    print_rule(66);
    print_text("Format: RECDIR pathname [-C] [-D] [-H] [-L] [-X]\n");
    print_text("   -Ccommand    = Command to build instead of WP\n");
    print_text("   -D           = Shell to DOS to issue cmd\n");
    print_text("   -H           = Help\n");
    print_text("   -L           = Auto select most recent file\n");
    print_text("   -X           = Exclude .ARC .EXE .COM extensions from selection\n");
    print_rule(66);
    print_rule(58);
}

// Clears first, so choose can call it again after a screen size change and list the files afresh.
void print_banner(void)
{
    clear_screen();
    set_cursor_position(0, 0);
    print_text("\n");
    print_text("RECDIR   %s\n", version);
    print_rule(72);
    print_text("List of most recently updated files in date sequence.    Use -h for HELP\n");
    print_rule(72);
}

void print_version(void)
{
    print_text("recdir %s\n", version);
}
