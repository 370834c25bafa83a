/*
 * Checks that readFolderState reports each part of a game folder it could not read instead of
 * showing that part as empty. Each case damages a fresh game folder that has a load record and
 * confines the file system to that folder and its Scenario folder. It then reads either the whole
 * state, as --status does, or one listed kind, as --list does. Each read must finish. A case
 * naming an unread file expects exactly one report holding exactly one problem that mentions that
 * file; the other cases expect no report at all.
 */
#include "core/operations/GameUndoRules.h"
#include "core/operations/FolderState.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

TEST(FolderState, WhatCannotBeReadIsToldNotShownAsEmpty)
{
    const struct {
        const char* name;
        std::function<void(const GameFolder&)> damage;
        const char* kind; // what --list asks for; none for --status
        const char* unread; // the file named as unread; none when all was read
    } cases[] = {
        {"an intact folder", [](const GameFolder&) {}, nullptr, nullptr},
        {"an intact folder's saves", [](const GameFolder&) {}, "saves", nullptr},
        {"a cleaned-up folder, without plane names or missions",
         [](const GameFolder& game) {
             // Removing these optional files counts as no damage: the state still reads without
             // any report.
             for (const char* file : {"pnames.str", "misn40.dat", "misn43.dat", "misn44.dat", "misn45.dat"})
                 game.remove(file);
         },
         nullptr, nullptr},
        {"no plane-name table", [](const GameFolder& game) { game.remove("pnames.str"); }, "aircraft", nullptr},
        {"a plane-name table that is a folder",
         [](const GameFolder& game) {
             // A missing pnames.str reads as empty, but a folder in its place cannot be read and
             // must be named.
             game.remove("pnames.str");
             game.makeFolder("pnames.str");
         },
         "aircraft", "pnames.str"},
        {"a file where the saves lie",
         [](const GameFolder& game) {
             game.remove("Savedata");
             game.write("Savedata", "");
         },
         "saves", "Savedata"},
        {"no script folder", [](const GameFolder& game) { game.remove("Scenario/Autoscripts"); }, "scripts", "Autoscripts"},
        {"no date sets", [](const GameFolder& game) { game.remove("Scenario/DateRelated"); }, "date-sets", nullptr},
        {"a file where the date sets lie, which is no folder of them",
         [](const GameFolder& game) {
             // Unlike the cases around it, a plain file where the date-set folder lies gives no
             // report for date-sets.
             game.remove("Scenario/DateRelated");
             game.write("Scenario/DateRelated", "");
         },
         "date-sets", nullptr},
        {"date sets in a folder outside",
         [](const GameFolder& game) {
             // The link leads to the folder that holds the game folder, outside the places given
             // to confineToGameFolder below, so DateRelated must be named as unread.
             game.remove("Scenario/DateRelated");
             fs::create_directory_symlink(game.path().parent_path(), game / "Scenario/DateRelated");
         },
         "date-sets", "DateRelated"},
        {"no VK.ini", [](const GameFolder& game) { game.remove("Scenario/VK.ini"); }, "music", "VK.ini"},
        {"a VK.ini line naming the saves",
         [](const GameFolder& game) { game.write("Scenario/VK.ini", "Caption\r\nClassic\r\nSavedata\r\n"); }, "music",
         "Savedata"},
        {"eaw.ini a folder",
         [](const GameFolder& game) {
             game.remove("eaw.ini");
             game.makeFolder("eaw.ini");
         },
         nullptr, "eaw.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game({.loadRecord = true});
        c.damage(game);
        RealFileSystem files;
        confineToGameFolder(files, {game.path(), game / "Scenario"});
        const LoadPlaces places{game.path(), game / "Scenario"};
        // partListed turns the --list word into the one part to read; a null kind reads the whole
        // state.
        const Outcome outcome = c.kind ? readFolderState(files, places, FolderParts(partListed(c.kind)))
                                       : readFolderState(files, places);
        EXPECT_TRUE(outcome.done);
        if (!c.unread) {
            EXPECT_TRUE(outcome.reports.empty());
            continue;
        }
        ASSERT_EQ(outcome.reports.size(), 1u);
        const Problems& unread = outcome.reports.front().details;
        // describe renders the problems as text, used both for the match and to show them when it
        // fails.
        ASSERT_EQ(unread.size(), 1u) << describe(unread);
        EXPECT_NE(describe(unread).find(c.unread), std::string::npos) << describe(unread);
    }
}
