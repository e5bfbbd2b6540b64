// Reading the DOS attribute from a value that may change between reads.
#include "dos_attribute.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A user.DOSATTRIB that takes the next of its values after each read, as
// another process rewriting it would; it keeps the last one.
class ChangingValue {
public:
    explicit ChangingValue(std::vector<std::string> values) : values_(std::move(values)) {}

    ssize_t read(char* value, std::size_t size)
    {
        const std::string& now = values_[std::min(reads_++, values_.size() - 1)];
        if (size == 0)
            return (ssize_t)now.size();
        if (now.size() > size) {
            errno = ERANGE;
            return -1;
        }
        std::memcpy(value, now.data(), now.size());
        return (ssize_t)now.size();
    }

private:
    std::vector<std::string> values_;
    std::size_t reads_ = 0;
};

std::string samba_value(const char* text, std::size_t binary_length)
{
    return std::string(text) + '\0' + std::string(binary_length, '\x01');
}

// A value longer at each read than at the one before.
std::vector<std::string> ever_growing()
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < 40; i++)
        values.push_back(samba_value("0x9", 300 + 1000 * i));
    return values;
}

// The text before the terminator counts, read whole however the value grows,
// empties and grows again between reads; a value that never holds still, or
// is no "0x" text, counts as none.
TEST(DosAttribute, IsReadWholeWhileTheValueChanges)
{
    const std::string big = samba_value("0x22", 300);
    const std::string bigger = samba_value("0x4", 5000);
    const struct {
        const char* what;
        std::vector<std::string> values;
        int attribute;
    } cases[] = {
        { "short text", { "0x20" }, 0x20 },
        { "with terminator", { std::string("0x21") + '\0' }, 0x21 },
        { "longer than a first read", { big }, 0x22 },
        { "exactly the first read's size", { samba_value("0x1", 252) }, 0x01 },
        { "grows, empties, regrows", { big, "", bigger }, 0x04 },
        { "grows twice", { big, big, bigger }, 0x04 },
        { "shrinks after the length", { big, big, "0x2" }, 0x02 },
        { "emptied", { big, "", "" }, -1 },
        { "never holds still", ever_growing(), -1 },
        { "no hex digits", { "0x" }, -1 },
        { "not hex text", { "junk" }, -1 },
    };
    for (const auto& c : cases) {
        ChangingValue value(c.values);
        EXPECT_EQ(dos_attribute_from([&](char* out, std::size_t size) { return value.read(out, size); }),
                  c.attribute)
            << c.what;
    }
}

} // namespace
