#pragma once

#include "core/archive/ArchiveReader.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Where an archive's files go in the scenario store, recognised from its layout as a whole.
struct ArchiveLayout {
    enum class Kind { GameFolder, Store, LooseScripts };
    Kind kind = Kind::Store;
    // For each entry of the archive, by its place in the list: its folders and name below the
    // store, as the archive spells them; none for a folder or an entry that is not installed.
    std::vector<std::optional<std::vector<std::string>>> places;
    // What lies at the archive's top (or in its one folder) and is not installed, and why.
    struct LeftOut {
        std::string name;
        std::string why;
    };
    std::vector<LeftOut> leftOut;
};

// Whether a file's name is that of a listed script: it begins with 3 or 4.
bool isListedScriptName(std::string_view name);

// The layout of an archive: a game folder (a top folder Scenario, in any letter case, whose
// contents go into the store), a store (a folder Autoscripts beside content folders), either of
// them in one top folder, or loose scripts (3... or 4...) whose lines name folders the archive
// holds, given their texts by entry. Throws FormatError for any other layout, showing the
// archive's top level and what was looked for.
ArchiveLayout recogniseLayout(const std::vector<ArchiveEntry>& entries, const std::map<std::size_t, std::string>& scriptTexts);
