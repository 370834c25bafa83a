#include "window/controls/ClickLabel.h"
#include "support/FormFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using CleanUpWindow = FormFixture;

TEST_F(CleanUpWindow, TheCleanUpLabelCleansResetsTheRecordAndBlanksTheDisplays)
{
    openDemo({.loadRecord = true});
    const std::vector<ClickLabel*> displays{form->Label7,  form->Label8,  form->Label10,     form->Label13,
                                            form->Label14, form->Label12, form->planename[2]};
    for (ClickLabel* label : displays)
        label->setText(QStringLiteral("shown"));
    form->MISNList->addItem(QStringLiteral("00 Kestrel"));
    PaintedCaptions status(form->Label1);

    click(form->Label5);

    EXPECT_EQ(status.captions(), QStringList({"Cleaning up.....", "Ready"}));
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "\r\n\r\n");
    for (const ClickLabel* label : displays)
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(form->MISNList->count(), 0);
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
    form->planename[0]->setText(QStringLiteral("00 Kestrel"));
    files.failOnName("pnames.str");

    click(form->Label5);

    ASSERT_EQ(reporter.reports().size(), 1u);
    EXPECT_NE(reporter.all().find("pnames.str"), std::string::npos);
    EXPECT_EQ(form->Label1->text(), "Ready");
    EXPECT_EQ(form->MISNList->count(), 0) << "the record names no scenario whose planes could be chosen";
    EXPECT_TRUE(form->planename[0]->text().isEmpty()) << "the mission file they described is gone";
    EXPECT_TRUE(form->Label7->text().isEmpty());
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "\r\n\r\n");
    EXPECT_FALSE(game.exists("misn40.dat"));
}

} // namespace
