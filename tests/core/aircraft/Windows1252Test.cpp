#include "core/aircraft/Windows1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <ios>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// glibc's own table of the code page, as an independent reference.
class GlibcCp1252 {
public:
    GlibcCp1252() : converter_(iconv_open("UTF-8", "CP1252"))
    {
        if (converter_ == iconv_t(-1))
            throw std::runtime_error("glibc cannot convert from CP1252");
    }
    ~GlibcCp1252() { iconv_close(converter_); }
    GlibcCp1252(const GlibcCp1252&) = delete;
    GlibcCp1252& operator=(const GlibcCp1252&) = delete;

    // The UTF-8 text of one byte; none for a byte that glibc leaves unassigned.
    std::optional<std::string> decode(unsigned char byte) const
    {
        char in = char(byte);
        char out[8];
        char* inAt = &in;
        char* outAt = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        if (iconv(converter_, &inAt, &inLeft, &outAt, &outLeft) == std::size_t(-1))
            return std::nullopt;
        return std::string(out, std::size_t(outAt - out));
    }

private:
    iconv_t converter_;
};

} // namespace

TEST(Windows1252, EveryByteDecodesAsGlibcSaysAndUnassignedBytesKeepTheirCodePoints)
{
    // glibc refuses these five; Windows turns each into the C1 control of the same number.
    const std::map<unsigned, std::string> unassigned{
        {0x81, "\u0081"}, {0x8D, "\u008D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"}};
    const GlibcCp1252 glibc;
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << std::uppercase << byte);
        const std::optional<std::string> reference = glibc.decode(static_cast<unsigned char>(byte));
        const auto byHand = unassigned.find(byte);
        ASSERT_NE(reference.has_value(), byHand != unassigned.end()) << "glibc and the hand-made list disagree";
        const std::string expected = reference ? *reference : byHand->second;

        EXPECT_EQ(utf8FromWindows1252(std::string(1, char(byte))), expected);
    }
}
