/*
 * Tests the clean-up started by clicking Label5. The status shows "Cleaning up....." and then
 * "Ready", the record is reset to two empty lines, the display labels and MISNList are emptied,
 * and some files of the game folder are deleted while others are kept. A file that cannot be
 * deleted is reported once, and the window still ends up blank and matching the reset record.
 */
#include "window/controls/ClickLabel.h"
#include "support/FormFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using CleanUpWindow = FormFixture;

TEST_F(CleanUpWindow, TheCleanUpLabelCleansResetsTheRecordAndBlanksTheDisplays)
{
    openDemo({.loadRecord = true});
    std::vector<ClickLabel*> displays;
    // Every display is given text first, so the test can see each one blanked.
    for (const char* name : {"Label7", "Label8", "Label10", "Label13", "Label14", "Label12", "planename(2)"})
        displays.push_back(label(*form, name));
    for (ClickLabel* display : displays)
        display->setText(QStringLiteral("shown"));
    list(*form, "MISNList")->addItem(QStringLiteral("00 Kestrel"));
    PaintedCaptions status(label(*form, "Label1"));

    click(label(*form, "Label5"));

    EXPECT_EQ(status.captions(), QStringList({"Cleaning up.....", "Ready"}));
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "\r\n\r\n");
    for (const ClickLabel* display : displays)
        EXPECT_TRUE(display->text().isEmpty()) << display->objectName().toStdString();
    EXPECT_EQ(list(*form, "MISNList")->count(), 0);
    // Files the clean-up deletes, and below, files it must leave in place.
    for (const char* gone : {"pnames.str", "misn40.dat", "misn45.dat", "mypic"})
        EXPECT_FALSE(game.exists(gone)) << gone;
    for (const char* kept : {"chatline.txt", "eaw.exe", "eaw.ini", "vkpic", "Savedata/Lark Group.sve",
                             "Scenario/readme.txt"})
        EXPECT_TRUE(game.exists(kept)) << kept;
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(CleanUpWindow, WhatCouldNotBeDeletedIsToldOnceAndTheFolderIsShownAsAStartWouldShowIt)
{
    openDemo({.loadRecord = true});
    label(*form, "planename(0)")->setText(QStringLiteral("00 Kestrel"));
    // Deleting pnames.str fails; the other deletions still go ahead, as the missing misn40.dat
    // shows.
    files.failOnName("pnames.str");

    click(label(*form, "Label5"));

    ASSERT_EQ(reporter.reports().size(), 1u);
    EXPECT_NE(reporter.all().find("pnames.str"), std::string::npos);
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    // The mission list is emptied even though one deletion failed.
    EXPECT_EQ(list(*form, "MISNList")->count(), 0) << "the record names no scenario whose planes could be chosen";
    EXPECT_TRUE(label(*form, "planename(0)")->text().isEmpty()) << "the mission file they described is gone";
    EXPECT_TRUE(label(*form, "Label7")->text().isEmpty());
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "\r\n\r\n");
    EXPECT_FALSE(game.exists("misn40.dat"));
}

} // namespace
