/*
 * Installs archives into a demo game folder through installArchives. Each row's archive is built
 * in its format and passed through the row's mangle step before the install reads it. Hostile rows
 * must be refused whole: the reports must name the entry and the reason, the game and downloads
 * folders must stay as they were, and nothing may be left to undo. Layout rows check where an
 * accepted archive lands in the Scenario store and which conflicts are refused. They also check
 * that undoing a done install brings the whole folder back.
 */
#include "core/operations/ArchiveInstall.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/GameUndoRules.h"
#include "support/ArchiveMaker.h"
#include "support/GameFolder.h"
#include "support/ReportsText.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

using Kind = ArchiveItem::Kind;
using Items = std::vector<ArchiveItem>;

// Every file and folder below the game folder but the undo area and the lock beside the store, so
// that a folder made and left empty shows too, and so does anything staged left in the store.
std::map<std::string, std::string> everything(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    // The iterator is advanced by hand so that disable_recursion_pending can be called on the
    // current entry.
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string relative = fs::relative(entry->path(), folder).generic_string();
        // Only names directly in the folder that start with ".velk-" are skipped, and the walk
        // does not enter them; such a name deeper down is still listed. Folders show as
        // "<folder>", so an empty one that was made and left still counts as a difference.
        if (relative.starts_with(".velk-") && relative.find('/') == std::string::npos)
            entry.disable_recursion_pending();
        else
            found[relative] = entry->is_directory() ? "<folder>" : readTestFile(entry->path());
    }
    return found;
}

// The names whose contents differ between two of those: a plain comparison prints whole files.
std::vector<std::string> changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    // First every name that vanished or changed, then every new one, each group in name order.
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name) || after.at(name) != bytes)
            names.push_back(name);
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name))
            names.push_back(name);
    }
    return names;
}

// A scenario store's script and folder, beside which each hostile entry lies.
Items withScenario(Items hostile)
{
    // The script's one line names HostileMaps, so each hostile entry sits inside the scenario's
    // own folder.
    Items items{{"Autoscripts/3Hostile.txt", "HostileMaps\r\n"}, {"HostileMaps/map.dat", "map"}};
    items.insert(items.end(), hostile.begin(), hostile.end());
    return items;
}

// Bytes no compressor packs smaller, so that most of an archive of them is the file's data.
std::string noise(std::size_t size)
{
    std::string bytes(size, '\0');
    // A fixed seed gives the same bytes on every run; each byte is the top eight bits of a linear
    // congruential state.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = char(state >> 24);
    }
    return bytes;
}

std::string cutShort(std::string bytes)
{
    // Keeps the first two thirds: 300 bytes become 200.
    return bytes.substr(0, bytes.size() * 2 / 3);
}

// A byte amid a file's data changed: it no longer unpacks, or its checksum no longer holds.
std::string damaged(std::string bytes)
{
    // Flips one bit of the middle byte.
    bytes[bytes.size() / 2] ^= 0x20;
    return bytes;
}

struct Install {
    const char* name;
    ArchiveFormat format;
    Items items;
    // What the archive's bytes become before the install reads them.
    std::function<std::string(std::string)> mangle = [](std::string bytes) { return bytes; };
};

class InstallFixture {
public:
    // The file system is confined to the game folder's places before any install uses it.
    InstallFixture() : places_{game_.path(), game_ / "Scenario"} { confineToGameFolder(files_, places_); }

    InstallOutcome install(const Install& row, bool replace = false)
    {
        // The archive sits in a scratch folder apart from the game folder; the hostile test checks
        // that this folder ends up holding only the archive.
        downloads_.write("download.archive", row.mangle(makeArchive(row.format, row.items)));
        return installArchives(files_, places_, {downloads_ / "download.archive"}, replace);
    }

    RealFileSystem files_;
    GameFolder game_{DemoOptions{}};
    ScratchFolder downloads_;
    LoadPlaces places_;
};

struct Hostile : Install {
    // What the message names, and why.
    const char* entry;
    const char* why;
};

std::vector<Hostile> hostileArchives()
{
    // 8 << 20 bytes is 8 MiB of zeros, which packs into a tiny fraction of that size. The bomb
    // rows expect a refusal that cites 1000 times.
    const std::string zeros(8 << 20, '\0');
    Items manyEntries;
    // Entries 0 to 100000 inclusive make 100001, one past the limit the message names.
    for (int entry = 0; entry <= 100000; ++entry)
        manyEntries.push_back({"Autoscripts/" + std::to_string(entry), "", Kind::Folder});
    // In the backslash row only "escape.txt" must be named, and in the control-character row only
    // the part before the escape byte. An empty entry, as in the cut-short and many-entries rows,
    // is found in any report.
    return {
        {{"dot dot", ArchiveFormat::Zip, withScenario({{"HostileMaps/../../escape.txt", "x"}})}, "../../escape.txt", "leads out"},
        {{"absolute", ArchiveFormat::TarGzip, withScenario({{"/tmp/escape.txt", "x"}})}, "/tmp/escape.txt", "absolute"},
        {{"drive letter", ArchiveFormat::Zip, withScenario({{"C:/escape.txt", "x"}})}, "C:/escape.txt", "drive"},
        {{"backslashes", ArchiveFormat::Zip, withScenario({{"HostileMaps\\..\\..\\escape.txt", "x"}})}, "escape.txt", "leads out"},
        {{"control character", ArchiveFormat::Zip, withScenario({{"HostileMaps/bad\x1b[2Jname", "x"}})}, "HostileMaps/bad", "control character"},
        {{"invalid encoding", ArchiveFormat::Ustar, withScenario({{"HostileMaps/\xff\xfe.dat", "x"}})}, "HostileMaps/", "encoding"},
        {{"own name", ArchiveFormat::SevenZip, withScenario({{"HostileMaps/.VELK-undo/manifest", "x"}})}, ".VELK-undo", "program's own"},
        {{"device name", ArchiveFormat::Zip, withScenario({{"HostileMaps/nul.txt", "x"}})}, "nul.txt", "device name"},
        {{"symbolic link", ArchiveFormat::Zip, withScenario({{"HostileMaps/link", "", Kind::SymbolicLink, "/etc/passwd"}})}, "HostileMaps/link", "symbolic link"},
        {{"hard link", ArchiveFormat::TarGzip, withScenario({{"HostileMaps/hard", "", Kind::HardLink, "HostileMaps/map.dat"}})}, "HostileMaps/hard", "hard link"},
        {{"device", ArchiveFormat::Ustar, withScenario({{"HostileMaps/tty", "", Kind::Device}})}, "HostileMaps/tty", "device"},
        {{"FIFO", ArchiveFormat::TarXz, withScenario({{"HostileMaps/pipe", "", Kind::Fifo}})}, "HostileMaps/pipe", "FIFO"},
        {{"encrypted", ArchiveFormat::ZipEncrypted, withScenario({})}, "Autoscripts/3Hostile.txt", "encrypted"},
        {{"cut short", ArchiveFormat::TarGzip, withScenario({{"HostileMaps/big.dat", noise(300000)}}), cutShort}, "", "cut short"},
        {{"damaged", ArchiveFormat::Zip, withScenario({{"HostileMaps/big.dat", noise(300000)}}), damaged}, "HostileMaps/big.dat", "damaged"},
        {{"bomb, declared", ArchiveFormat::SevenZip, withScenario({{"HostileMaps/zeros.dat", zeros}})}, "HostileMaps/zeros.dat", "1000 times"},
        {{"bomb, streamed", ArchiveFormat::TarBzip2, withScenario({{"HostileMaps/zeros.dat", zeros}})}, "HostileMaps/zeros.dat", "1000 times"},
        {{"too many entries", ArchiveFormat::TarGzip, manyEntries}, "", "more than 100000 entries"},
        {{"case twins", ArchiveFormat::Zip, withScenario({{"HostileMaps/MAP.dat", "twin"}})}, "HostileMaps/MAP.dat", "only in letter case"},
    };
}

class HostileArchives : public testing::TestWithParam<Hostile> {};

TEST_P(HostileArchives, AreRefusedWholeWithNothingWritten)
{
    InstallFixture fixture;
    const auto gameBefore = everything(fixture.game_.path());
    const InstallOutcome outcome = fixture.install(GetParam());
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(reportsText(outcome.reports).find(GetParam().entry), std::string::npos) << reportsText(outcome.reports);
    EXPECT_NE(reportsText(outcome.reports).find(GetParam().why), std::string::npos) << reportsText(outcome.reports);
    EXPECT_EQ(changed(gameBefore, everything(fixture.game_.path())), std::vector<std::string>{});
    // The download is neither removed nor joined by anything extracted beside it.
    EXPECT_EQ(fixture.downloads_.names("."), std::vector<std::string>{"download.archive"});
    // A refused install must leave no change to undo.
    EXPECT_FALSE(changeToUndo(fixture.files_, fixture.places_));
}

// gtest parameter names allow only letters, digits and underscores, so everything else is dropped:
// "bomb, declared" becomes "bombdeclared".
INSTANTIATE_TEST_SUITE_P(Rows, HostileArchives, testing::ValuesIn(hostileArchives()), [](const auto& row) {
    std::string name = row.param.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

struct Layout : Install {
    // Files of the game folder before, and what it holds after (none: not there).
    std::map<std::string, std::string> before;
    // A file mapped to none must be absent after the install; files not listed are left unchecked
    // here.
    std::map<std::string, std::optional<std::string>> after;
    bool replace = false;
    bool done = true;
    // The empty default is found in any report text, so only rows that set it check the wording.
    const char* told = "";
};

// Twin folders that differ only in case land in one Scenario/Common. A name stored in code page
// 437 lands under its UTF-8 form. An archive without a script is refused, and its top folders are
// listed. A file that differs from one already there is refused unless replace is set, and the
// report then mentions --replace; an identical file is no conflict.
std::vector<Layout> layouts()
{
    // An archive whose one top folder holds Scenario is laid over the game folder, and its loose
    // readme goes nowhere. A lone top folder beside __MACOSX is the store, and the __MACOSX folder
    // is not copied. A lower-case autoscripts still lands in Autoscripts. A loose script moves
    // into Autoscripts with the folder it names, while an unrelated file stays out.
    return {
        {{"game folder in one top folder", ArchiveFormat::Zip,
          {{"BoB_v2/Scenario/Autoscripts/3BoB.txt", "BoBMaps\r\n"}, {"BoB_v2/Scenario/BoBMaps/map.dat", "m"}, {"BoB_v2/readme.txt", "r"}}},
         {}, {{"Scenario/Autoscripts/3BoB.txt", "BoBMaps\r\n"}, {"Scenario/BoBMaps/map.dat", "m"}, {"readme.txt", std::nullopt}, {"Scenario/readme.txt", "Loose readme"}}},
        {{"one top folder beside macOS's details", ArchiveFormat::Zip,
          {{"Kursk/Autoscripts/4Kursk.txt", "Maps\r\n"}, {"__MACOSX/Kursk/Autoscripts/._4Kursk.txt", "m"}}},
         {}, {{"Scenario/Autoscripts/4Kursk.txt", "Maps\r\n"}, {"Scenario/__MACOSX", std::nullopt}}},
        {{"store in any case", ArchiveFormat::SevenZip, {{"autoscripts/4Kursk.txt", "kursk\r\n"}, {"kursk/terrain.ter", "t"}}},
         {}, {{"Scenario/Autoscripts/4Kursk.txt", "kursk\r\n"}, {"Scenario/kursk/terrain.ter", "t"}}},
        {{"loose scripts", ArchiveFormat::TarXz, {{"3Loose.txt", "LooseMaps\r\n"}, {"LooseMaps/a.dat", "a"}, {"notes.txt", "n"}}},
         {}, {{"Scenario/Autoscripts/3Loose.txt", "LooseMaps\r\n"}, {"Scenario/LooseMaps/a.dat", "a"}, {"Scenario/notes.txt", std::nullopt}}},
        {{"twin folders merged into the store's", ArchiveFormat::TarGzip,
          {{"Autoscripts/3Twins.txt", "Common\r\n"}, {"COMMON/new1.dat", "1"}, {"common/new2.dat", "2"}}},
         {}, {{"Scenario/Common/new1.dat", "1"}, {"Scenario/Common/new2.dat", "2"}}},
        {{"DOS names", ArchiveFormat::ZipCodePage437, {{"Autoscripts/3\xc3\x84rger.txt", "Common\r\n"}}},
         {}, {{"Scenario/Autoscripts/3\xc3\x84rger.txt", "Common\r\n"}}},
        {{"no scenario", ArchiveFormat::Zip, {{"docs/readme.txt", "r"}, {"pics/a.png", "p"}}},
         {}, {}, false, false, "docs/, pics/"},
        {{"conflict refused", ArchiveFormat::TarBzip2, {{"Autoscripts/3New.txt", "Common\r\n"}, {"Common/x.dat", "new"}}},
         {{"Scenario/Common/x.dat", "old"}}, {{"Scenario/Common/x.dat", "old"}, {"Scenario/Autoscripts/3New.txt", std::nullopt}}, false, false, "--replace"},
        {{"conflict replaced", ArchiveFormat::TarBzip2, {{"Autoscripts/3New.txt", "Common\r\n"}, {"Common/x.dat", "new"}}},
         {{"Scenario/Common/x.dat", "old"}}, {{"Scenario/Common/x.dat", "new"}}, true},
        {{"identical file is no conflict", ArchiveFormat::Zip, {{"Autoscripts/3New.txt", "Common\r\n"}, {"Common/same.dat", "same"}}},
         {{"Scenario/Common/same.dat", "same"}}, {{"Scenario/Autoscripts/3New.txt", "Common\r\n"}, {"Scenario/Common/same.dat", "same"}}},
    };
}

class Layouts : public testing::TestWithParam<Layout> {};

// Each install lands where the layout says, or is refused; its undo leaves the folder as it was.
TEST_P(Layouts, LandInTheStoreAndUndoWhole)
{
    const Layout& row = GetParam();
    InstallFixture fixture;
    // The loose readme is written first, so the top-folder row can show it is kept rather than
    // overwritten by the archive's readme.
    fixture.game_.write("Scenario/readme.txt", "Loose readme");
    for (const auto& [file, bytes] : row.before)
        fixture.game_.write(file, bytes);
    // Taken after the row's own files are written, so the final comparison covers only what the
    // install and its undo did.
    const auto before = everything(fixture.game_.path());
    const InstallOutcome outcome = fixture.install(row, row.replace);
    EXPECT_EQ(outcome.done, row.done) << reportsText(outcome.reports);
    EXPECT_NE(reportsText(outcome.reports).find(row.told), std::string::npos) << reportsText(outcome.reports);
    for (const auto& [file, bytes] : row.after)
        EXPECT_EQ(fixture.game_.exists(file) ? std::optional(fixture.game_.read(file)) : std::nullopt, bytes) << file;
    // Only a done install is undone; a refused one must already have left the folder as it was.
    if (outcome.done) {
        EXPECT_TRUE(undoChange(fixture.files_, fixture.places_).done);
    }
    // The whole folder, empty folders included, must match the state before the install.
    EXPECT_EQ(changed(before, everything(fixture.game_.path())), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, Layouts, testing::ValuesIn(layouts()), [](const auto& row) {
    std::string name = row.param.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

} // namespace
