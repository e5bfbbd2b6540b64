// What each back-end supplies.
#pragma once

#include "dir_entry_record.h"
#include "platform_limits.h"
