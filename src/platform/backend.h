// What each back-end supplies: the core is written over these, and over nothing else of its host.
//
// A back-end is a folder beside this file whose CMakeLists.txt builds it into
// a library, with its own folder on the include path. It gives:
//
// Two headers, found by these names on that path:
//   platform_limits.h   the widths of the run's texts, each with its terminator:
//                       COMMAND_WORD_WIDTH, PATHNAME_WIDTH, DIRECTORY_WIDTH,
//                       PRINT_WIDTH, CURRENT_DIR_WIDTH, INTERPRETER_PATH_WIDTH and
//                       SHELL_TAIL_WIDTH; and PATH_SEPARATOR,
//                       INTERPRETER_SWITCH and INTERPRETER_FALLBACK_PATH
//   dir_entry_record.h  DirEntry, with at least the DOS fields attribute,
//                       time, date, size and name; FileSize, the type of its
//                       size, and FILE_SIZE_CONVERSION, the conversion that
//                       prints one. A host with long names takes the record of
//                       platform/hosted/.
//
// A definition of every call these contracts declare:
//   runtime.h       text_length, text_copy, text_compare, format_text_va,
//                   obtain_block, release_block
//   console.h       console_write, console_error_write
//   bios.h          call_bios, answering INT 10h, 11h and 16h
//   display.h       screen_rows, indicator_follows_line, indicators_as_text
//   dir_entry.h     find_first, find_first_newest (find_first where a host
//                   has nothing to gain), find_next, complete_entry, entry_host_name,
//                   search_failure_text
//   list_name.h     list_name_columns, list_name_text, backup_mark_known
//   command_file.h  command_file_path, command_file_takes_bare_line,
//                   is_command_file, command_file_create,
//                   command_file_write_bytes, command_file_close
//   command_path.h  command_path
//   process.h       get_current_drive, get_current_dir, change_dir,
//                   find_normal_file, get_env_value, run_interpreter
//
// And the program's entry point, which hands run_recdir (driver/driver.h) the
// argument words and ends with the exit code it returns.
//
// What is written once for every back-end stands beside this file:
// screen.cpp (the screen and the keys over call_bios), console_print.cpp,
// format_text.cpp and command_file_lines.cpp. A host with long names gets most
// of the contracts above from platform/hosted/, and answers what that layer
// asks of it in platform/hosted/host.h.
#pragma once

#include "dir_entry_record.h"
#include "platform_limits.h"

namespace backend_check {

template <typename A, typename B>
constexpr bool same_type = false;
template <typename A>
constexpr bool same_type<A, A> = true;

} // namespace backend_check

static_assert(COMMAND_WORD_WIDTH > 1 && PATHNAME_WIDTH > 0 && DIRECTORY_WIDTH > 0 && PRINT_WIDTH > 0 && CURRENT_DIR_WIDTH > 0
                  && INTERPRETER_PATH_WIDTH > 1,
              "every width holds a text and its terminator");
static_assert(PATH_SEPARATOR == '\\' || PATH_SEPARATOR == '/', "directories are parted by '\\' or '/'");
static_assert(sizeof(INTERPRETER_SWITCH) > 1 && SHELL_TAIL_WIDTH > (int)sizeof(INTERPRETER_SWITCH) + 2,
              "the tail holds the switch, a blank, a command and a CR");
static_assert(sizeof(DirEntry{}.name) == 13, "a DOS name: eight, a dot, three and the terminator");
static_assert(backend_check::same_type<decltype(DirEntry{}.size), FileSize>, "the size is a FileSize");
static_assert(FileSize(-1) < 0, "a size is signed, as the list's sizes are printed");
static_assert(sizeof(FILE_SIZE_CONVERSION) > 1, "the conversion that prints a FileSize, such as \"ld\"");
