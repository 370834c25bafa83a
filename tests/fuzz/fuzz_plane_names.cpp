// An accepted plane-name table has exactly N names, each shorter than the data it came from,
// and every entry text starts with the two-digit plane index.
#include "FuzzCheck.h"
#include "core/aircraft/PlaneNames.h"
#include "core/base/Problem.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::vector<std::string> names;
    try {
        names = parsePlaneNames(asText(data, size));
    } catch (const FormatError&) {
        return 0;
    }
    require(size >= 8, "a table shorter than its header is refused");
    const std::size_t count = std::size_t(data[4]) | std::size_t(data[5]) << 8;
    require(names.size() == count, "one name per entry of the offset table");
    for (std::size_t index = 0; index < names.size(); ++index) {
        const QString name = QString::fromStdString(names[index]);
        require(name.toStdString() == names[index], "names are valid UTF-8");
        require(std::size_t(name.size()) < size, "a name is shorter than the table");
        const std::string entry = planeEntryText(int(index), names[index]);
        const int prefix = std::stoi(entry.substr(0, 2));
        require(prefix == int(index % 100) && entry.substr(2, 2) == ": ", "entry starts with the plane index");
    }
    return 0;
}
