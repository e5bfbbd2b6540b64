// What the shared layer of the long-name hosts asks of the host it runs on:
// each such back-end supplies these, and the layer reaches its host through
// nothing else but its screen: the shared BIOS requests and console writer
// are answered over the calls of text_screen.h, which the host's screen
// supplies.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- The environment

// The value of the host's environment variable name, in UTF-8, whole; null
// when it is not set. The text stays valid for the run.
const char* environment_text(const char* name);

// ---- The clock

// A moment as the host's zone shows it.
struct LocalTime {
    long year;                         // in full: 1980, 2107
    int month;                         // 1 to 12
    int day;                           // 1 to 31
    int hour;
    int minute;
    int second;                        // 0 to 60, a leap second as 60
};

// The local time of when, in seconds since 1970-01-01 00:00 UTC, by the zone
// rules in force on that date. false when the host cannot place the moment.
bool local_time_of(std::int64_t when, LocalTime* local);

// ---- The terminal's characters

// The columns the host's terminal gives a character: one, two for a wide one,
// none for a combining one; -1 for a control and for a code point the host
// does not know, which terminals show as they please.
int character_columns(char32_t point);

// Whether the terminal's text is UTF-8: the console then draws the program's
// glyphs, and a cut name is marked with an ellipsis rather than '~'.
bool locale_is_utf8();

// ---- Threads

// The cores this process may run on, at least 1.
std::size_t host_cores();

// Once, before the first thread: the stacks and heaps that threads take.
void prepare_threads();

// Gives threads the stacks they had before prepare_threads; false when they
// have them already, or the host never changed them.
bool restore_thread_stacks();

// ---- The command file's place

// Whether host_name, a file of the last search's directory, is the file at
// path, as the host names files: the place RECDIR_COMMAND_FILE gives.
bool listed_file_is(const char* host_name, const char* path);
