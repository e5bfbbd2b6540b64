// Text between the program's UTF-8 and Windows' UTF-16.
#pragma once

#include <string>

// The UTF-16 of UTF-8 text; a byte that is not part of valid UTF-8 becomes U+FFFD.
std::wstring wide_text(const std::string& text);

// The UTF-8 of UTF-16 text; false when the text holds a surrogate without its
// pair, which no UTF-8 text spells (out is then left as it was).
bool utf8_text(const std::wstring& text, std::string* out);

// The same, with U+FFFD for each unpaired surrogate: for texts that are shown,
// never for names that are opened again.
std::string shown_utf8_text(const std::wstring& text);
