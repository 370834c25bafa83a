/*
 * Builds in memory the byte images of an invented game folder's binary files: a plane-name table,
 * career saves, patch records, mission files and a 24-bit bitmap. Each builder returns a
 * std::string of raw bytes, and the game-folder writer passes it to disk as it is. Multi-byte
 * numbers are written low byte first by putWord, append24 or a local put32. No builder keeps state
 * between calls.
 */
#include "DemoFiles.h"

#include <stdexcept>

namespace {

// Writes the low 16 bits of value, low byte first, over two bytes that must already exist in
// bytes.
void putWord(std::string& bytes, std::size_t at, unsigned value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char((value >> 8) & 0xff);
}

// Appends 3 bytes, low first, so only the low 24 bits of value survive.
void append24(std::string& bytes, std::uint32_t value)
{
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
    bytes += char((value >> 16) & 0xff);
}

} // namespace

// Header word 0 gives the byte count after the 8-byte header, word 4 the name count, then one
// 4-byte slot per name with its offset counted from byte 8. For example, {"A","BC"} gives slots 8
// and 10, length 13 and 21 bytes in all.
std::string makePlaneNameTable(const std::vector<std::string>& names)
{
    std::string table(8 + 4 * names.size(), '\0');
    std::string data;
    const std::size_t base = 4 * names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only the low two bytes of each 4-byte slot are written, so the upper two stay zero.
        putWord(table, 8 + 4 * i, unsigned(base + data.size()));
        data += names[i];
        data += '\0';
    }
    putWord(table, 0, unsigned(base + data.size()));
    putWord(table, 4, unsigned(names.size()));
    return table + data;
}

std::vector<std::string> demoPlaneNames()
{
    return {"Kestrel Mk I", "Kestrel Mk V", "Harrow F.2", "Gannet IIa", "Lark 109E",
            "Lark 109G", "Falke 190A", "Falke 190D", "Moth C.3", "Warden P-40",
            "Thunder P-47", "Stallion P-51B", "Stallion P-51D", "Corsair Blue", "Typhon Ib",
            "Tempest V", "Sparrow 262", "Sparrow Night", "Heron Bomber", "Stirling Mk III",
            "Lanc B.I", "Fortress B-17", "Liberator B-24", "Marauder B-26", "Mitchell B-25",
            "Dornel 17", "Heinz 111", "Junker 88", "Junker 87 Stuka", "Messen 110"};
}

std::string makeCareerSave(int year, int monthIndex, int dayIndex, std::size_t size)
{
    // The date block sits 7860 bytes before the end, so a smaller size would put it before the
    // start of the string.
    if (size < 7860)
        throw std::invalid_argument("a career save holds at least 7860 bytes");
    std::string save(size, '\0');
    // The filler pattern makes the bytes outside the date block nonzero and predictable.
    for (std::size_t i = 0; i < size; ++i)
        save[i] = char((i * 7 + 3) & 0xff);
    // For the default size of 9000, at is 1140. Year 1943 (0x0797) then becomes bytes 0x97 and
    // 0x07, followed by the month and day bytes.
    const std::size_t at = size - 7860;
    putWord(save, at, unsigned(year));
    save[at + 2] = char(monthIndex);
    save[at + 3] = char(dayIndex);
    return save;
}

std::string makePatchRecord(std::uint32_t first, const std::string& data)
{
    std::string record;
    append24(record, first);
    // The end offset is inclusive. For example, first 100 with 3 data bytes records 102, and empty
    // data would record first - 1.
    append24(record, first + std::uint32_t(data.size()) - 1);
    return record + data;
}

std::string makeMissionFile(int alliedFighter, int axisFighter, int alliedBomber, int axisBomber,
                            const std::string& tail)
{
    // Two blocks of the same shape start at bytes 0 and 40. Each has a 2 at its start, 0xff at its
    // offsets 12 and 13, and the two plane indexes at its offsets 4 and 5.
    std::string record(60, '\0');
    record[0] = 2;
    record[40] = 2;
    for (std::size_t at : {12u, 13u, 52u, 53u})
        record[at] = char(0xff);
    record[4] = char(alliedFighter);
    record[5] = char(axisFighter);
    record[44] = char(alliedBomber);
    record[45] = char(axisBomber);
    return record + tail;
}

std::string makeBitmap(int width, int height)
{
    // Each pixel row is padded up to a multiple of 4 bytes. A width of 5 needs 15 bytes and gets
    // 16, while 400 needs 1200 and gets no padding.
    const std::size_t rowSize = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t pixels = rowSize * std::size_t(height);
    std::string bytes(54 + pixels, '\0');
    const auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes[at++] = char((value >> shift) & 0xff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The 54 header bytes are a 14-byte file header and a 40-byte info header. The pixel data
    // starts right after them, with 1 plane and 24 bits per pixel.
    put32(2, std::uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    putWord(bytes, 26, 1);
    putWord(bytes, 28, 24);
    put32(34, std::uint32_t(pixels));
    // Rows run from the bottom up; each pixel is blue, green, red.
    for (int row = 0; row < height; ++row) {
        // The bottom quarter becomes green ground, which is rows 0 to 74 for a height of 300.
        const bool ground = row < height / 4;
        for (int column = 0; column < width; ++column) {
            const std::size_t at = 54 + std::size_t(row) * rowSize + std::size_t(column) * 3;
            // The sky fades toward the top. At height 300, blue falls from 0xf0 at row 0 to 145 at
            // row 299.
            bytes[at] = char(ground ? 0x3a : 0xf0 - row * 0x60 / height);
            bytes[at + 1] = char(ground ? 0x6b : 0xdc - row * 0x80 / height);
            bytes[at + 2] = char(ground ? 0x4a : 0xc8 - row * 0x9e / height);
        }
    }
    return bytes;
}
