#pragma once

#include "core/files/FileSystem.h"

#include <string>

// The two-line record "Autoscripts\Loaded.txt" of the scenario store: the loaded script and the
// date set copied with it. Every writer goes through here.
struct LoadRecord {
    std::string script;
    std::string dateSet;

    bool operator==(const LoadRecord&) const = default;
};

std::filesystem::path loadRecordPath(FileSystem& files, const std::filesystem::path& store);
// Lines missing from a short record count as empty.
LoadRecord parseLoadRecord(std::string_view text);
LoadRecord readLoadRecord(FileSystem& files, const std::filesystem::path& record);
// Rewrites the record whole: exactly two lines, each ended by CR LF. Refuses a line with a
// control character.
void writeLoadRecord(FileSystem& files, const std::filesystem::path& record, const LoadRecord& contents);
