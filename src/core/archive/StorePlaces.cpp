/*
 * Maps an archive entry's place to a store path: folders whose names differ only in letter case
 * share the first spelling met, and the result is resolved through a FolderCache by locate().
 * Places under a leading autoscripts folder go to one script folder, chosen on first use and kept.
 */
#include "core/archive/StorePlaces.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <algorithm>

namespace fs = std::filesystem;

StorePlaces::StorePlaces(FileSystem& files, fs::path store) : files_(files), folders_(files), store_(std::move(store)) {}

const fs::path& StorePlaces::scriptFolder()
{
    if (scripts_)
        return *scripts_;
    std::vector<FolderEntry> twins;
    for (const FolderEntry& entry : entriesOrNone(files_, store_)) {
        if (entry.kind == FolderEntry::Kind::Folder && foldedName(entry.name) == "autoscripts")
            twins.push_back(entry);
    }
    const auto holdsRecord = [&](const FolderEntry& twin) {
        return files_.kindOf(locate(files_, store_ / pathFromUtf8(twin.name), "Loaded.txt")) == FolderEntry::Kind::File;
    };
    // Order of choice: a twin holding Loaded.txt, then the exact spelling Autoscripts, then the
    // first by takenBefore (byte order among folders); with no twin at all the path is the store's
    // Autoscripts.
    auto chosen = std::ranges::find_if(twins, holdsRecord);
    if (chosen == twins.end())
        chosen = std::ranges::find(twins, std::string("Autoscripts"), &FolderEntry::name);
    if (chosen == twins.end())
        chosen = std::ranges::min_element(twins, [](const FolderEntry& a, const FolderEntry& b) {
            return takenBefore(true, a.name, true, b.name);
        });
    scripts_ = store_ / pathFromUtf8(chosen == twins.end() ? std::string("Autoscripts") : chosen->name);
    return *scripts_;
}

fs::path StorePlaces::pathOf(const std::vector<std::string>& place)
{
    std::string folded;
    std::string relative;
    const bool script = place.size() > 1 && foldedName(place.front()) == "autoscripts";
    for (std::size_t part = 0; part < place.size(); ++part) {
        const bool folder = part + 1 < place.size();
        folded += (part ? "/" : "") + foldedName(place[part]);
        // Only folders record a spelling, and try_emplace keeps the first, so "Maps/x" and
        // "MAPS/y" both land under "Maps".
        const std::string& spelt = folder ? spellings_.try_emplace(folded, place[part]).first->second : place[part];
        // The script folder's own name is dropped here; scriptFolder() supplies it.
        if (script && part == 0)
            continue;
        relative += (relative.empty() ? "" : "/") + spelt;
    }
    return locate(folders_, script ? scriptFolder() : store_, relative);
}
