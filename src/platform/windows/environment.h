// The environment as Windows keeps it, in UTF-16, read as UTF-8.
#pragma once

#include <string>

// The value of the variable name (no "="); false when it is not set.
bool environment_value(const char* name, std::string* value);
