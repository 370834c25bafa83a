#pragma once

#include "core/files/FileSystem.h"
#include "core/files/LoadPlaces.h"
#include "core/base/Problem.h"
#include "core/undo/Seal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The untouched eaw.exe, kept in the scenario store with the player's seal the first time the
// program is about to change it, so that a bad patch never means reinstalling the game. A kept
// copy without the player's seal was not kept by this program: a download may have planted it.

std::filesystem::path keptOriginalExe(FileSystem& files, const std::filesystem::path& store);

// Whether a kept copy is there and carries the player's seal.
bool hasKeptOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// Kept copies set aside because their seal did not hold, by their folder's name in the store.
std::vector<std::string> setAsideOriginals(FileSystem& files, const LoadPlaces& places);
bool isSetAsideOriginalName(std::string_view name);

// Why the original eaw.exe is not known: the copy in doubt, and what the player may do about it.
struct UnknownOriginal {
    std::filesystem::path copy;
    std::string reason;

    // As it stands in the way of patching eaw.exe.
    Problem problem() const;
};

// Why eaw.exe must not be patched now: a kept copy was set aside, so which file is the original
// is not known until the player adopts or discards it. None when the original is known, or none
// was ever kept. An answer, not a failure: a read that fails throws FileError.
std::optional<UnknownOriginal> whyOriginalUnknown(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// Sets a kept copy that does not carry the seal aside, untouched, under a name of its own.
void setUntrustedOriginalAside(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// Keeps eaw.exe as it is now, unless this program kept a copy already. Throws FileError when
// eaw.exe cannot be kept, or a copy kept before does not carry the seal (it is then set aside,
// untouched): eaw.exe must then not be changed, or a patched file would become the original.
void keepOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// The bytes of `kept` (as keptOriginalExe() names it), once its seal holds. Throws FileError
// naming it when it cannot be read, or it does not carry the seal (it may be damaged, or not this
// program's).
std::string sealedOriginalExe(FileSystem& files, const std::filesystem::path& kept, const Seal& seal);

// Seals a set-aside copy again and makes it the kept original, on the player's word. Throws
// FileError when an original is kept already, or the copy cannot be read or sealed.
void adoptOriginal(FileSystem& files, const LoadPlaces& places, const Seal& seal, std::string_view setAside);
