// Rewriting eaw.ini changes only the two key lines and the line ends: every other line comes
// back as it was, in order, and a key line becomes exactly its key and the switch's value.
#include "FuzzCheck.h"
#include "core/online/EawIni.h"
#include "core/base/GamePath.h"
#include "core/base/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const OnlineSwitches switches{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const std::vector<std::string> input = splitLines(asText(data + 1, size - 1));
    std::vector<std::string> lines = input;
    applyOnlineSwitches(lines, switches);

    require(lines.size() == input.size(), "no line is added or removed");
    const std::string ground = *switches.startOnGround ? "StartOnGround=1" : "StartOnGround=0";
    const std::string noAi = *switches.noAi ? "NoAI=1" : "NoAI=0";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool groundKey = input[i].size() >= 14 && sameNameIgnoringCase(input[i].substr(0, 14), "StartOnGround=");
        const bool noAiKey = input[i].size() >= 5 && sameNameIgnoringCase(input[i].substr(0, 5), "NoAI=");
        if (groundKey)
            require(lines[i] == ground || lines[i] == noAi, "a StartOnGround line becomes its key line");
        else if (noAiKey)
            require(lines[i] == noAi, "a NoAI line becomes its key line");
        else
            require(lines[i] == input[i], "every other line stays as it was");
    }
    const std::string written = joinLinesCrLf(lines);
    require(splitLines(written) == lines, "the written file reads back line for line");
    return 0;
}
