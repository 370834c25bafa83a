#include "DemoFiles.h"

#include <stdexcept>

namespace {

void putWord(std::string& bytes, std::size_t at, unsigned value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char((value >> 8) & 0xff);
}

void append24(std::string& bytes, std::uint32_t value)
{
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
    bytes += char((value >> 16) & 0xff);
}

} // namespace

std::string makePlaneNameTable(const std::vector<std::string>& names)
{
    std::string table(8 + 4 * names.size(), '\0');
    std::string data;
    const std::size_t base = 4 * names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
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
    if (size < 7860)
        throw std::invalid_argument("a career save holds at least 7860 bytes");
    std::string save(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        save[i] = char((i * 7 + 3) & 0xff);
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
    append24(record, first + std::uint32_t(data.size()) - 1);
    return record + data;
}

std::string makeMissionFile(int alliedFighter, int axisFighter, int alliedBomber, int axisBomber,
                            const std::string& tail)
{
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
