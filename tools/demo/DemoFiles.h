#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builders for the binary files of an invented game folder. Tests use them for their fixtures.

// A plane-name table holding `names`, each ended by a zero byte.
std::string makePlaneNameTable(const std::vector<std::string>& names);
// The 30 invented aircraft names of the demo folder.
std::vector<std::string> demoPlaneNames();

// A career save of `size` bytes (at least 7860) whose date block holds the given fields.
std::string makeCareerSave(int year, int monthIndex, int dayIndex, std::size_t size = 9000);

// One patch record writing `data` from offset `first` on.
std::string makePatchRecord(std::uint32_t first, const std::string& data);

// A 24-bit Windows bitmap of a sky over green ground, made without any picture library.
std::string makeBitmap(int width, int height);

// A mission file: the 60-byte AI slot record with the four plane indexes, then `tail`.
std::string makeMissionFile(int alliedFighter, int axisFighter, int alliedBomber, int axisBomber,
                            const std::string& tail = std::string(40, '\x7f'));
