// The DOS error codes that the platform services give, on every host.
#pragma once

enum {
    DOS_FILE_NOT_FOUND = 2,
    DOS_PATH_NOT_FOUND = 3,
    DOS_ACCESS_DENIED = 5,
    DOS_NOT_ENOUGH_MEMORY = 8,
    DOS_BAD_FORMAT = 11,
    DOS_INVALID_DRIVE = 15,
    DOS_NO_MORE_FILES = 18,
    DOS_BAD_LENGTH = 24,
    DOS_GENERAL_FAILURE = 31,
};
