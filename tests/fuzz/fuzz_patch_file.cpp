// A patch that is accepted writes only inside the executable, only where its records say, and
// never changes the executable's length; a refused patch changes nothing.
#include "FuzzCheck.h"
#include "core/loading/PatchFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    // The patch is handed over as raw bytes, so no text conversion can alter what the parser sees.
    const auto bytes = std::as_bytes(std::span(data, size));
    std::vector<PatchRecord> records;
    try {
        records = parsePatchFile(bytes);
    } catch (const FormatError&) {
        return 0;
    }
    std::size_t consumed = 0;
    // Every record's data must lie inside the file, record ends must never go back, and the last
    // end must equal the file size, so the records cover the file in order up to its last byte.
    for (const PatchRecord& record : records) {
        require(record.dataAt + record.size() <= size, "record data lies inside the patch file");
        require(record.end >= consumed, "records follow each other");
        consumed = record.end;
    }
    require(consumed == size, "the records consume the whole patch file");

    // A fixed image of 4096 identical bytes lets any byte a patch writes with a different value be
    // seen against the original.
    const std::string original(4096, '\x5a');
    std::string image = original;
    try {
        applyPatch(bytes, records, image);
    } catch (const FormatError&) {
        // A refused patch must not leave part of its records written.
        require(image == original, "a refused patch leaves the executable unchanged");
        return 0;
    }
    require(image.size() == original.size(), "a patch never changes the executable's length");
    // Marks positions first through first plus size minus one of each record; only marked bytes
    // may differ from the original.
    std::vector<bool> covered(image.size(), false);
    for (const PatchRecord& record : records) {
        for (std::size_t n = 0; n < record.size(); ++n)
            covered[record.first + n] = true;
    }
    for (std::size_t at = 0; at < image.size(); ++at)
        require(covered[at] || image[at] == original[at], "bytes outside every record stay unchanged");
    return 0;
}
