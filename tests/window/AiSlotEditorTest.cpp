/*
 * Drives the form's AI slot panel through its controls and checks the captions, list, mission
 * files and reports that follow. Each case builds the demo game folder and opens the form;
 * openWith then clicks Label20 to show Frame4. An Option1 radio button picks a slot, a MISNList
 * row picks its plane, and Command1 writes the four slots into the mission files. Label12 then
 * offers the combination as eight digits, two per slot in slot order. A received combination typed
 * into Label14 is applied through Label18.
 */
#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"

#include "DemoFiles.h"
#include "window/controls/ClickLabel.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::string planeNameEntry(int index)
{
    const std::vector<std::string> names = demoPlaneNames();
    return planeEntryText(index, names[std::size_t(index)]);
}

class AiSlotEditor : public FormFixture {
protected:
    // The demo folder with a loaded scenario, so that start-up fills the aircraft list.
    void openWith(const std::function<void()>& prepare = {})
    {
        // prepare runs after the demo folder is written but before the form opens, so it can
        // replace or remove demo files the start-up reads.
        writeDemoGameFolder(game.path(), {.loadRecord = true});
        if (prepare)
            prepare();
        open();
        // Label20 opens the slot panel. The assertion stops the case if Frame4 does not appear.
        click(label(*form, "Label20"));
        ASSERT_TRUE(panel(*form, "Frame4")->isVisible());
    }

    QStringList slotLabels() const
    {
        QStringList captions;
        for (int slot = 0; slot < 4; ++slot)
            captions << label(*form, indexed("planename", slot))->text();
        return captions;
    }

    // The aircraft of the four slots as misn40.dat records them.
    std::array<int, 4> recordedSlots()
    {
        return parseSlotBytes(game.read("misn40.dat"));
    }

    int selectedOption() const
    {
        // Returns -1 when no option is checked.
        for (int option = 0; option < 4; ++option)
            if (radioButton(*form, indexed("Option1", option))->isChecked())
                return option;
        return -1;
    }

    // The tail is what each file holds past the slot record. The default stands for the demo
    // files, and an empty tail for a file made from nothing.
    void expectAllMissionFiles(int f1, int f2, int b1, int b2, const std::string& tail = std::string(40, '\x7f'))
    {
        for (const char* name : missionFileNames)
            EXPECT_EQ(game.read(name), makeMissionFile(f1, f2, b1, b2, tail)) << name;
    }
};

} // namespace

TEST_F(AiSlotEditor, StartUpShowsTheSlotsOfMisn40AndKeepsThemOnAWrite)
{
    openWith([this] { game.write("misn40.dat", makeMissionFile(7, 8, 20, 21)); });

    // One row for each of the table's 30 planes.
    EXPECT_EQ(list(*form, "MISNList")->count(), 30);
    EXPECT_EQ(slotLabels(), QStringList({QString::fromStdString(planeNameEntry(7)), QString::fromStdString(planeNameEntry(8)),
                                         QString::fromStdString(planeNameEntry(20)),
                                         QString::fromStdString(planeNameEntry(21))}));
    EXPECT_TRUE(button(*form, "Command1")->isEnabled()) << "all four slots show a plane";

    // Option1(3) picks the fourth slot, and row 25 puts plane 25 into it.
    click(radioButton(*form, "Option1(3)"));
    clickRow(list(*form, "MISNList"), 25);
    ASSERT_TRUE(button(*form, "Command1")->isEnabled());
    click(button(*form, "Command1"));

    expectAllMissionFiles(7, 8, 20, 25);
    // Slots 7, 8, 20 and 25 become "07082025", two digits per slot.
    EXPECT_EQ(label(*form, "Label12")->text(), text("07082025"));
    EXPECT_TRUE(reporter.empty()) << reporter.all();

    // Undo restores misn40.dat and withdraws the offered text.
    form->UndoLastChange();
    EXPECT_EQ(game.read("misn40.dat"), makeMissionFile(7, 8, 20, 21));
    EXPECT_EQ(label(*form, "Label12")->text(), "") << "the undone slots are no longer offered to other players";
}

TEST_F(AiSlotEditor, SlotsBeyondTheListShowNothingAndMissingMisn40ShowsNothing)
{
    // Slots holding 30 and 200 lie past the rows 0 to 29, so their captions stay empty while 3 and
    // 29 show.
    openWith([this] { game.write("misn40.dat", makeMissionFile(3, 30, 200, 29)); });
    EXPECT_EQ(slotLabels(), QStringList({QString::fromStdString(planeNameEntry(3)), QString(), QString(),
                                         QString::fromStdString(planeNameEntry(29))}));

    game.remove("misn40.dat");
    // ShowFolder rereads the folder, and the now missing misn40.dat must empty every caption.
    form->ShowFolder();
    EXPECT_EQ(slotLabels(), QStringList({QString(), QString(), QString(), QString()}))
        << "the slots of a file that is gone are not shown";
    EXPECT_FALSE(button(*form, "Command1")->isEnabled());
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(AiSlotEditor, FourClicksWalkTheSlotsAndEnableTheButton)
{
    openWith([this] { game.remove("misn40.dat"); });
    EXPECT_EQ(slotLabels(), QStringList({QString(), QString(), QString(), QString()}));
    EXPECT_EQ(selectedOption(), 0);

    // Each pair is the row clicked and the option selected afterwards. The slots fill in the order
    // 0, 2, 1, 3, and the selection stays on 3 after the last fill.
    const std::array<std::pair<int, int>, 4> walk{{{3, 2}, {0, 1}, {12, 3}, {29, 3}}};
    const std::array<int, 4> slotOfClick{0, 2, 1, 3};
    for (std::size_t step = 0; step < walk.size(); ++step) {
        EXPECT_FALSE(button(*form, "Command1")->isEnabled()) << "before click " << step + 1;
        clickRow(list(*form, "MISNList"), walk[step].first);
        EXPECT_EQ(label(*form, indexed("planename", slotOfClick[step]))->text(),
                  QString::fromStdString(planeNameEntry(walk[step].first)));
        EXPECT_EQ(selectedOption(), walk[step].second) << "after click " << step + 1;
    }
    EXPECT_TRUE(button(*form, "Command1")->isEnabled());
    EXPECT_EQ(slotLabels(), QStringList({QString::fromStdString(planeNameEntry(3)), QString::fromStdString(planeNameEntry(12)),
                                         QString::fromStdString(planeNameEntry(0)),
                                         QString::fromStdString(planeNameEntry(29))}));

    ASSERT_TRUE(checkBox(*form, "Check1")->isChecked());
    click(button(*form, "Command1"));
    // The missing misn40.dat is made with an empty tail, while the other files keep their demo
    // tail.
    EXPECT_EQ(game.read("misn40.dat"), makeMissionFile(3, 12, 0, 29, "")) << "a missing file holds only the record";
    for (const char* name : {"misn43.dat", "misn44.dat", "misn45.dat"})
        EXPECT_EQ(game.read(name), makeMissionFile(3, 12, 0, 29)) << name;
    EXPECT_EQ(label(*form, "Label12")->text(), text("03120029"));
}

TEST_F(AiSlotEditor, TheCombinationTextIsOfferedOnlyWhileCheck1IsTicked)
{
    openWith();
    // Label24 leads to the panel holding Check1, which is unticked there before Label20 returns to
    // the slots.
    click(label(*form, "Label24"));
    click(checkBox(*form, "Check1"));
    ASSERT_FALSE(checkBox(*form, "Check1")->isChecked());
    click(label(*form, "Label20"));

    // A stale text planted in Label12 must be cleared by a write made while Check1 is unticked.
    label(*form, "Label12")->setText(text("earlier"));
    click(radioButton(*form, "Option1(3)"));
    clickRow(list(*form, "MISNList"), 5);
    click(button(*form, "Command1"));
    // The other three slots keep the demo's 3, 12 and 0.
    expectAllMissionFiles(3, 12, 0, 5);
    EXPECT_EQ(label(*form, "Label12")->text(), QString())
        << "a text that does not name the slots written is not offered";

    checkBox(*form, "Check1")->setChecked(true);
    click(button(*form, "Command1"));
    EXPECT_EQ(label(*form, "Label12")->text(), text("03120005"));
}

TEST_F(AiSlotEditor, TheButtonIsEnabledExactlyWhileAllFourSlotsShowAPlane)
{
    openWith([this] { game.remove("misn40.dat"); });
    EXPECT_FALSE(button(*form, "Command1")->isEnabled());
    click(radioButton(*form, "Option1(3)"));
    // Only slot 3 is filled, so the button stays disabled.
    clickRow(list(*form, "MISNList"), 4);
    EXPECT_FALSE(button(*form, "Command1")->isEnabled());
    click(radioButton(*form, "Option1(0)"));
    clickRow(list(*form, "MISNList"), 1);
    clickRow(list(*form, "MISNList"), 2);
    EXPECT_FALSE(button(*form, "Command1")->isEnabled());
    // After rows 1 and 2 filled slots 0 and 2, row 6 fills slot 1, the last empty one.
    clickRow(list(*form, "MISNList"), 6);
    EXPECT_EQ(selectedOption(), 3);
    EXPECT_TRUE(button(*form, "Command1")->isEnabled()) << "the last empty slot was filled, whichever slot it was";

    game.remove("pnames.str");
    form->ShowFolder();
    // Removing pnames.str disables the button even though all four captions were filled.
    EXPECT_FALSE(button(*form, "Command1")->isEnabled()) << "the list the slots were chosen from is gone";
}

TEST_F(AiSlotEditor, AListOtherThanThirtyIgnoresClicksAndWrites)
{
    for (int count : {29, 31}) {
        SCOPED_TRACE(count);
        std::vector<std::string> names = demoPlaneNames();
        // resize pads the demo names with "Extra" or cuts them, giving 29 or 31 rows.
        names.resize(std::size_t(count), "Extra");
        openWith([&] { game.write("pnames.str", makePlaneNameTable(names)); });
        ASSERT_EQ(list(*form, "MISNList")->count(), count);
        const QStringList labels = slotLabels();
        const auto recorded = recordedSlots();
        const auto before = game.snapshot();
        // The fixture's count of changes made through the file layer, compared afterwards to show
        // that nothing was written.
        const int changes = files.changes();

        clickRow(list(*form, "MISNList"), 10);
        EXPECT_EQ(slotLabels(), labels);
        EXPECT_EQ(recordedSlots(), recorded);
        EXPECT_EQ(selectedOption(), 0);
        EXPECT_FALSE(button(*form, "Command1")->isEnabled());

        // The handler refuses on its own, not only through the greyed button.
        button(*form, "Command1")->setEnabled(true);
        click(button(*form, "Command1"));
        EXPECT_EQ(game.snapshot(), before);
        EXPECT_EQ(files.changes(), changes);
        // The form is dropped so the next count opens a fresh one on its rewritten table.
        form.reset();
    }
}

TEST_F(AiSlotEditor, Label18AppliesAReceivedCombinationEvenWithoutAList)
{
    openDemo();
    click(label(*form, "Label20"));
    // Without a loaded record the list stays empty, yet Label18 must still apply a combination.
    ASSERT_EQ(list(*form, "MISNList")->count(), 0);
    const QStringList labels = slotLabels();
    label(*form, "Label12")->setText(text("11111111"));

    // The received combination writes 5, 7, 11 and 15 into every mission file and misn40.dat.
    label(*form, "Label14")->setText(text("05071115"));
    click(label(*form, "Label18"));

    expectAllMissionFiles(5, 7, 11, 15);
    EXPECT_EQ(recordedSlots(), (std::array<int, 4>{5, 7, 11, 15}));
    // The captions stay as they were, since no list is there to name the planes.
    EXPECT_EQ(slotLabels(), labels);
    EXPECT_EQ(label(*form, "Label12")->text(), text("05071115"))
        << "the combination now in the mission files is offered";
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(AiSlotEditor, Label18RefusesWhatCannotBeWrittenBeforeChangingAFile)
{
    openDemo();
    click(label(*form, "Label20"));
    const auto before = game.snapshot();
    const int changes = files.changes();
    const auto recorded = recordedSlots();
    // Each text is paired with a part of the report it must produce. 30 is one past the last index
    // of the 30-plane table, and 99 lies further out.
    const std::pair<const char*, const char*> cases[] = {
        {"", "eight digits"},
        {"0507111", "eight digits"},
        {"0507111x", "eight digits"},
        {"3Channel.txt", "eight digits"},
        {"05 71115", "eight digits"},
        {"05071130", "aircraft 30 is not in the plane-name table, which holds 30 aircraft"},
        {"99999999", "aircraft 99"},
    };
    for (const auto& [received, told] : cases) {
        reporter.clear();
        label(*form, "Label14")->setText(text(received));
        click(label(*form, "Label18"));
        EXPECT_THAT(reporter.all(), HasSubstr(told)) << received;
    }
    // After every refusal, no file has changed, nothing was written through the layer and the
    // record is untouched.
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(files.changes(), changes);
    EXPECT_EQ(recordedSlots(), recorded);
}

TEST_F(AiSlotEditor, AMissionFileNotWrittenIsNamedAndNoTextIsOffered)
{
    openWith();
    const std::string misn44 = game.read("misn44.dat");
    label(*form, "Label12")->setText(QString());
    // The fixture makes every write of misn44.dat fail.
    files.failOnName("misn44.dat");

    click(radioButton(*form, "Option1(3)"));
    clickRow(list(*form, "MISNList"), 5);
    click(button(*form, "Command1"));

    // Only the failed file is reported. misn45.dat still receives the new slots, so one failure
    // does not stop the others.
    EXPECT_THAT(reporter.all(), HasSubstr("misn44.dat"));
    EXPECT_THAT(reporter.all(), ::testing::Not(HasSubstr("misn43.dat")));
    EXPECT_EQ(game.read("misn44.dat"), misn44);
    EXPECT_EQ(game.read("misn45.dat"), makeMissionFile(3, 12, 0, 5));
    // After a failed write, no combination is offered.
    EXPECT_EQ(label(*form, "Label12")->text(), QString());
}

TEST_F(AiSlotEditor, LoadingPlaneNamesEmptiesTheSlotsAndSelectsAlliedFighter)
{
    openWith();
    game.remove("misn40.dat");
    click(radioButton(*form, "Option1(2)"));
    form->ShowFolder();
    // Rereading the same table leaves the chosen option 2 selected.
    EXPECT_EQ(selectedOption(), 2) << "a table read as it is shown changes nothing";

    std::vector<std::string> names = demoPlaneNames();
    names[7] = "Renamed";
    game.write("pnames.str", makePlaneNameTable(names));
    // A changed table empties every slot and selects option 0 again.
    form->ShowFolder();
    EXPECT_EQ(list(*form, "MISNList")->count(), 30);
    EXPECT_EQ(list(*form, "MISNList")->item(7)->text(), QStringLiteral("07: Renamed"));
    EXPECT_EQ(slotLabels(), QStringList({QString(), QString(), QString(), QString()}));
    EXPECT_EQ(selectedOption(), 0);

    // Cut to 100 bytes, the table cannot be read. The list empties and the report names pnames.str
    // and the cut.
    game.write("pnames.str", makePlaneNameTable(demoPlaneNames()).substr(0, 100));
    form->ShowFolder();
    EXPECT_EQ(list(*form, "MISNList")->count(), 0);
    EXPECT_THAT(reporter.all(), HasSubstr("pnames.str"));
    EXPECT_THAT(reporter.all(), HasSubstr("past the end of the file"));
}

TEST_F(AiSlotEditor, WithoutAPlaneNameTableTheListStaysEmptyAsAfterAScenarioThatBringsNone)
{
    writeDemoGameFolder(game.path(), {.loadRecord = true});
    game.remove("pnames.str");
    open();
    EXPECT_EQ(list(*form, "MISNList")->count(), 0);
    // A missing table is not reported as a problem; the list and captions simply stay empty.
    EXPECT_TRUE(reporter.empty()) << reporter.all();
    EXPECT_EQ(slotLabels(), QStringList({QString(), QString(), QString(), QString()}));
}
