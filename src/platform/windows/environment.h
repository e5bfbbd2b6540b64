// The environment as Windows keeps it, in UTF-16.
#pragma once

#include <string>

// The value of the variable name (no "=") as it is now; false when it is not set.
bool environment_value(const std::wstring& name, std::wstring* value);
