// Process services over POSIX.
#include "platform/process.h"

int get_current_drive(void) { return 2; }
int get_current_dir(int, char*) { return 15; }
int change_dir(const char*) { return 3; }
int resize_block(unsigned, unsigned size, unsigned* granted) { *granted = size; return 0; }
int shrink_memory(unsigned* granted) { *granted = 0; return 0; }
char* get_env_value(const char*, int) { return nullptr; }
int exec_program(const char*, const char*, int) { return -2; }
int find_normal_file(const char*) { return 2; }
