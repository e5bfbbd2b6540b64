// The key decoder over any bytes: it always gets on, and keys typed with a
// pause after each decode as each does alone, the known sequences (and the
// mouse's reports) to their keys.
#include "fuzz_check.h"
#include "key_decoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bytes with pauses: at a pause a wait that is not for ever sees no byte.
class ScriptedBytes : public ByteSource {
public:
    void add(const std::string& key)
    {
        for (char c : key)
            bytes_.push_back((unsigned char)c);
        bytes_.push_back(pause);
    }

    void add_raw(const std::uint8_t* data, std::size_t size) { bytes_.assign(data, data + size); }

    int next_byte(int wait_ms) override
    {
        while (at_ < bytes_.size() && bytes_[at_] == pause && wait_ms < 0)
            at_++;
        if (at_ == bytes_.size())
            return END_OF_BYTES;
        int byte = bytes_[at_++];
        return byte == pause ? NO_BYTE : byte;
    }

    bool used_up()
    {
        while (at_ < bytes_.size() && bytes_[at_] == pause)
            at_++;
        return at_ == bytes_.size();
    }

    std::size_t at() const { return at_; }

private:
    static constexpr int pause = -1;
    std::vector<int> bytes_;
    std::size_t at_ = 0;
};

std::vector<unsigned short> decode_all(ScriptedBytes* source)
{
    std::vector<unsigned short> words;
    while (!source->used_up()) {
        std::size_t before = source->at();
        words.push_back(decode_key(*source));
        FUZZ_CHECK(source->at() > before);
    }
    return words;
}

struct KnownKey {
    const char* sequence;
    unsigned short word;
};

const KnownKey known_keys[] = {
    { "\033", ESC_KEY_WORD }, { "\r", ENTER_KEY_WORD }, { "\n", ENTER_KEY_WORD }, { "\033OM", ENTER_KEY_WORD },
    { "\033[A", 0x4800 },     { "\033OA", 0x4800 },     { "\033[B", 0x5000 },     { "\033OB", 0x5000 },
    { "a", 0x1E61 },          { "A", 0x1E41 },          { "o", 0x186F },          { "\033[[A", 0x3B00 },
    { "\033[24~", 0x8600 },   { "\033x", UNUSED_KEY_WORD },
    { "\033[<64;1;1M", 0x4800 }, { "\033[<65;80;25M", 0x5000 }, { "\033[<0;5;7M", MOUSE_PRESS_WORD },
    { "\033[<0;5;7m", UNUSED_KEY_WORD }, { "\033[M !!", MOUSE_PRESS_WORD },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedBytes raw;
    raw.add_raw(data, size);
    FUZZ_CHECK(decode_all(&raw).size() <= size);

    // Each input byte picks a key: a known one, or a piece of the input itself.
    ScriptedBytes script;
    std::vector<unsigned short> expected;
    const std::size_t known_count = sizeof known_keys / sizeof known_keys[0];
    for (std::size_t i = 0; i < size; i++) {
        std::string key;
        if (data[i] < 128) {
            const KnownKey& known = known_keys[data[i] % known_count];
            key = known.sequence;
            expected.push_back(known.word);
        } else {
            std::size_t length = data[i] % 6 + 1;
            key.assign((const char*)data + i + 1, std::min(length, size - i - 1));
            i += key.size();
            if (key.empty())
                continue;
            ScriptedBytes alone;
            alone.add(key);
            for (unsigned short word : decode_all(&alone))
                expected.push_back(word);
        }
        script.add(key);
    }
    FUZZ_CHECK(decode_all(&script) == expected);
    return 0;
}
