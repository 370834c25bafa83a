/*
 * Deletes the files of a game folder that match the clean-up pattern, except the spared names,
 * using a FileList set to that pattern and folder. A deletion that fails is recorded and the
 * others go on. The lister is refreshed afterwards so it shows what is left.
 */
#include "core/loading/GameCleanUp.h"

#include "core/base/GamePath.h"

#include <array>

namespace fs = std::filesystem;

const std::string_view cleanUpPattern =
    "*.bgm;*.smk;*.fnt;*.wsd;*.fsp;*.pal;*.bak;*.tco;*.pco;*.bco;*.hm;*.jpg;*.pcx;*.txt;mypic;"
    "planepic;skinpic;*.mnu;*.dat;*.mpc;*.wsp;*.pic;*.spt;*.str;*.ter;*.tm;*.tpc;*.flt;*.3dz;"
    "*.snd;*.bil;*.bin;*.cpt";

bool isSparedName(std::string_view name)
{
    // The name is compared upper-cased, so "hof.dat" is spared as well.
    static constexpr std::array<std::string_view, 3> spared{"EXTRA.SPT", "CHATLINE.TXT", "HOF.DAT"};
    const std::string upper = upperCased(name);
    for (std::string_view keep : spared) {
        if (upper == keep)
            return true;
    }
    return false;
}

CleanUpResult cleanGameFolder(FileSystem& files, FileList& lister, const fs::path& gameFolder)
{
    lister.setPattern(std::string(cleanUpPattern));
    lister.setPath(gameFolder);

    CleanUpResult result;
    // The list is taken whole before any file is deleted.
    const std::vector<std::string> listed = lister.entries();
    for (const std::string& name : listed) {
        if (isSparedName(name))
            continue;
        try {
            files.removeFile(gameFolder / pathFromUtf8(name));
            result.deleted.push_back(name);
        } catch (const FileError& error) {
            result.problems.push_back(error.problem());
        }
    }
    try {
        lister.refresh();
    } catch (const FileError&) {
        // What is left is only shown: a folder that cannot be listed again shows nothing left.
    }
    return result;
}
