#pragma once

#include "DemoGameFolder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Whether a path lies in the program's own bookkeeping beside the player's files: the undo areas
// and the kept original eaw.exe.
bool isProgramBookkeeping(const std::filesystem::path& path);

// A real temporary folder for one test, removed afterwards.
class GameFolder {
public:
    GameFolder();
    // A folder filled by the demo generator.
    explicit GameFolder(const DemoOptions& options);
    // A folder filled by the demo generator inside `parent`, such as a small file system of its own.
    GameFolder(const DemoOptions& options, const std::filesystem::path& parent);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void makeFolder(const std::string& relative) const;
    void remove(const std::string& relative) const;

    // Every file below the folder (relative path, "/"-separated) with its content, but for the
    // program's own bookkeeping; links are not followed.
    std::map<std::string, std::string> snapshot() const;

private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
};

// A game folder's files by relative path, as the fault sweeps compare them.
using Snapshot = std::map<std::string, std::string>;

// The folder's files but what was set aside as foreign, with the folder's own path in their
// contents (the career load records a full path) replaced, so that two runs in two temporary
// folders compare equal.
Snapshot snapshotOf(const GameFolder& game);

// The paths whose contents differ between two snapshots (binary files make a plain comparison
// unreadable).
std::vector<std::string> differences(const Snapshot& a, const Snapshot& b);
