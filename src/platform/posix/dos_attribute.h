// The DOS attribute that Samba, Wine and DOS emulators keep for a host file,
// as text such as "0x20", in its extended attribute user.DOSATTRIB.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// Reads the value as getxattr does: at most size bytes into value and their
// count; with size 0 only the count; -1 and errno on failure (ERANGE when
// size is too small).
using AttributeRead = std::function<ssize_t(char* value, std::size_t size)>;

// The attribute byte that the value's text gives (Samba's binary form after
// its terminator does not count), however the value changes between reads;
// -1 when there is no value, it is not such a text, or it does not hold still.
int dos_attribute_from(const AttributeRead& read);

// The DOS attribute of the file name in a directory, open as directory_fd at
// directory_path; -1 when it has none.
int dos_attribute(int directory_fd, const std::string& directory_path, const char* name);
