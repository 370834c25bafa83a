/*
 * Builds the main page's controls and routes their signals to the handlers through the host's
 * guardedCall and changingCall wrappers. The host passes in the folder states, pictures and status
 * texts to show. The script, date and save lists get plan tips, which preview the load a click
 * would run and are dropped whenever the folder or a choice they read changes. A GameStarter
 * launches the game, and a one-second timer then watches for its end to return the status line to
 * "Ready".
 */
#include "window/MainPage.h"

#include "core/base/QtText.h"
#include "core/operations/GameStartOutcome.h"
#include "window/CaptionFit.h"
#include "window/FormLook.h"
#include "window/ListRows.h"
#include "window/PageHost.h"
#include "window/PlanTips.h"
#include "core/operations/Preview.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/ClickList.h"
#include "window/controls/ClickPanel.h"
#include "window/controls/FileListBox.h"
#include "window/controls/Panel.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace {

// The files the script list and the save list show.
constexpr const char* scriptPattern = "3*;4*";
constexpr const char* savePattern = "*.sve";

// How often the timer started after a launch asks whether the game still runs.
constexpr std::chrono::seconds gameEndCheck{1};

// The status line as designed; it grows to the right while a working text needs more room.
QRect statusLinePlace()
{
    // Every call to showStatus starts from this rectangle, so a line widened for a long text
    // shrinks back for the next short one.
    return twips(3420, 180, 525, 255);
}

// Highlights the entry named `name` in any letter case, or none.
void highlight(QListWidget& list, const std::string& name)
{
    const QString wanted = qtText(name);
    int row = -1;
    // An empty name skips the loop and leaves row -1, which clears the current row; otherwise the
    // first entry equal to it ignoring case is chosen, so "3ABC" matches a listed "3abc".
    for (int index = 0; !wanted.isEmpty() && index < list.count(); ++index) {
        if (list.item(index)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            row = index;
            break;
        }
    }
    list.setCurrentRow(row);
}

} // namespace

// Label1, which the timer handler reads, is made later, but the timer starts only in
// Label19_Click's callback. Handlers and plan tips need the controls to be made first.
MainPage::MainPage(PageHost& host, GameLauncher& launcher, std::chrono::milliseconds gameWatch, QWidget* parent)
    : QWidget(parent), host_(host), gameStarter_(launcher, gameWatch)
{
    setObjectName(QStringLiteral("MainPage"));
    // Looks now and then whether the game has ended, to rest the status line on "Ready" again.
    gameEnd_ = new QTimer(this);
    gameEnd_->setInterval(gameEndCheck);
    connect(gameEnd_, &QTimer::timeout, this, [this] {
        if (gameRunning())
            return;
        gameEnd_->stop();
        // The status is reset only if it still says the game runs, so a text shown since then,
        // such as a clean-up message, is not overwritten.
        if (Label1->text() == QStringLiteral("The game is running"))
            showStatus(QStringLiteral("Ready"));
    });
    createControls();
    connectHandlers();
    setUpPlanTips();
}

void MainPage::createControls()
{
    Image1 = named(new QLabel(this), "Image1");
    Image1->setGeometry(twips(150, 30, 6000, 4500));
    Image1->setScaledContents(true);

    Label19 = makeLabel(this, "Label19", QStringLiteral("Fly!"), twips(6330, 30, 2715, 735),
                        {.back = "#0000FF", .text = "#FFFFFF", .border = true, .centred = true, .points = 18, .bold = true});
    Label20 = makeLabel(this, "Label20", QStringLiteral("Show online settings and eaw.ini modification page"),
                        twips(6390, 4620, 2685, 2895),
                        {.back = "#80FF80", .border = true, .centred = true, .points = 9.75});
    Check4 = makeCheckBox(this, "Check4", "Close program", twips(6990, 840, 1545, 405), true);

    Frame5 = named(new Panel(QStringLiteral("Music"), this), "Frame5");
    Frame5->setGeometry(twips(6270, 1230, 2805, 3255));
    List2 = named(new ClickList(Frame5), "List2");
    List2->setGeometry(twips(90, 630, 2625, 2400));
    Label22 = makeLabel(Frame5, "Label22", QString(), twips(120, 240, 2595, 345), {.back = "#FFFFC0", .border = true});

    Frame1 = named(new ClickPanel(QStringLiteral("Career and single mission stuff"), this), "Frame1");
    Frame1->setGeometry(twips(150, 4530, 6165, 2985));
    Check5 = makeCheckBox(Frame1, "Check5", "Load without cleanup", twips(2190, 2700, 1875, 195), false);
    auto* notice = named(new Panel(Frame1), "Frame6");
    notice->setGeometry(twips(4200, 450, 1905, 2475));
    notice->setBackground(QColor(0x00, 0x80, 0x80));
    Frame6 = notice;
    Label25 = makeLabel(Frame6, "Label25", QStringLiteral("No date related files are available in this scenario"),
                        twips(120, 330, 1635, 1275), {.text = "#E0E0E0", .centred = true, .points = 12});
    DateList = named(new ClickList(Frame1), "DateList");
    DateList->setGeometry(twips(4320, 870, 1725, 1620));
    // Uniform sizes let the list lay out many rows without measuring each one, as
    // fitRowsToWidestEntry expects.
    DateList->setUniformItemSizes(true);
    setBackground(DateList, "#C0FFFF");
    Check1 = makeCheckBox(Frame1, "Check1", "Copy to Clipboard", twips(240, 2700, 1875, 195), true);
    File1_4 = named(new FileListBox(host_.files(), scriptPattern, Frame1), "File1(4)");
    File1_4->setGeometry(twips(150, 810, 1995, 1845));
    setBackground(File1_4, "#FFE0C0");
    CarFile = named(new FileListBox(host_.files(), savePattern, Frame1), "CarFile");
    CarFile->setGeometry(twips(2250, 840, 1875, 1260));
    setBackground(CarFile, "#C0FFC0");
    Label9 = makeLabel(Frame1, "Label9", QStringLiteral("Direct script selection- click on one to load it"),
                       twips(180, 300, 1995, 495), {.back = "#C0C0FF", .border = true, .centred = true});
    Label8 = makeLabel(Frame1, "Label8", QString(), twips(4320, 2550, 1725, 315), {.border = true});
    Label7 = makeLabel(Frame1, "Label7", QString(), twips(2280, 540, 1815, 285), {.border = true});
    Label3 = makeLabel(Frame1, "Label3", QString(), twips(2280, 2370, 1725, 285), {.border = true});
    Label4 = makeLabel(Frame1, "Label4", QStringLiteral("Next Mission"), twips(2250, 2130, 975, 225));
    Label1 = makeLabel(Frame1, "Label1", QStringLiteral("Ready"), statusLinePlace(), {.back = "#C0FFFF", .border = true});
    Label2 = makeLabel(Frame1, "Label2", QStringLiteral("Click to load by date:"), twips(4350, 510, 1695, 315),
                       {.back = "#008080", .border = true, .centred = true});
    Label5 = makeLabel(Frame1, "Label5", QStringLiteral("Clean up"), twips(2310, 150, 1035, 375),
                       {.back = "#FFFF80", .border = true, .centred = true});
}

void MainPage::connectHandlers()
{
    // Clicks that only show, open or re-read go through guardedCall; clicks that load, clean up or
    // switch music go through changingCall.
    connect(Label19, &ClickLabel::clicked, this, host_.guardedCall(this, &MainPage::Label19_Click));
    connect(Label20, &ClickLabel::clicked, this, host_.guardedCall(this, &MainPage::Label20_Click));
    connect(Frame1, &ClickPanel::clicked, this, host_.guardedCall(this, &MainPage::Frame1_Click));
    connect(List2, &QListWidget::itemClicked, this, host_.changingCall(this, &MainPage::List2_Click));
    connect(Label5, &ClickLabel::clicked, this, host_.changingCall(this, &MainPage::Label5_Click));
    connect(File1_4, &QListWidget::itemClicked, this, host_.changingCall(this, &MainPage::File1_Click));
    connect(DateList, &QListWidget::itemClicked, this, host_.changingCall(this, &MainPage::DateList_Click));
    connect(CarFile, &QListWidget::itemClicked, this, host_.changingCall(this, &MainPage::CarFile_Click));
    connect(CarFile, &FileListBox::mouseMoved, this,
            [this](QPoint position) { host_.guarded([this, position] { CarFile_MouseMove(position); }); });
    // With a custom policy, Qt emits customContextMenuRequested with a position local to Label1
    // instead of showing a menu of its own.
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label1, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { host_.guarded([this, position] { Label1_ContextMenu(position); }); });
}

void MainPage::setUpPlanTips()
{
    planTips_ = new PlanTips(this);
    // Each plan runs the load a click on the entry runs, with the same choices.
    const auto cleanUpFirst = [this] { return !Check5->isChecked(); };
    planTips_->add(File1_4, [this, cleanUpFirst](int row) {
        // previewOf gets the host's files and places and a function that runs the click's load
        // against the FileSystem and observer it supplies, so the same load code produces the
        // plan.
        return previewOf(host_.files(), host_.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            return loadChosenScript(planning, host_.places(), File1_4->entry(row), cleanUpFirst(), observer);
        });
    });
    planTips_->add(DateList, [this, cleanUpFirst](int row) {
        return previewOf(host_.files(), host_.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            // DateList is a plain list, so its entry comes from listEntry, which gives an empty
            // text for a row past either end.
            return loadChosenDateSet(planning, host_.places(), listEntry(DateList, row).toStdString(), cleanUpFirst(),
                                     observer);
        });
    });
    planTips_->add(CarFile, [this, cleanUpFirst](int row) {
        return previewOf(host_.files(), host_.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            return loadForCareerSave(planning, host_.places(), CarFile->entry(row), cleanUpFirst(),
                                     Check1->isChecked(), observer);
        });
    });
    for (QCheckBox* choice : {Check1, Check5})
        connect(choice, &QCheckBox::toggled, planTips_, &PlanTips::forget);
}

void MainPage::showFolder(FolderState state)
{
    // The plans describe the previous folder, so they are dropped before anything is shown.
    planTips_->forget();
    const LoadRecord& record = state.record;
    // "Next Mission" tells the date of a save for the load the record names.
    if (record != shownRecord_)
        showCaption(Label3, QString());
    // Stored after the comparison, so the next state is measured against this one; the same record
    // shown again keeps its "Next Mission" date.
    shownRecord_ = record;
    showCaption(Label7, qtText(record.script));
    showCaption(Label8, qtText(record.dateSet));
    File1_4->show(std::move(state.scripts));
    highlight(*File1_4, record.script);
    // The pointed save is read before show replaces the entries, so it can be found again by name
    // afterwards; scripts and date sets are highlighted from the record instead.
    const std::string pointedSave = CarFile->selectedEntry();
    CarFile->show(std::move(state.saves));
    highlight(*CarFile, pointedSave);
    FillDateList(state.dateSets);
    highlight(*DateList, record.dateSet);
    LoadMusicList(state);
}

void MainPage::showPicture(const QImage& picture)
{
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void MainPage::showOwnPicture()
{
    // Drawn at its own size: stretched to the picture's place, it would lose its shape.
    Image1->setScaledContents(false);
    Image1->setAlignment(Qt::AlignCenter);
    // The icon is drawn at two thirds of the label's height, for example 200 pixels for a
    // 300-pixel label.
    Image1->setPixmap(programIcon().pixmap(Image1->height() * 2 / 3));
}

void MainPage::showStatus(const QString& status)
{
    // While the game started from here runs, the line rests on saying so.
    const QString text =
        status == QStringLiteral("Ready") && gameRunning() ? QStringLiteral("The game is running") : status;
    // The working texts do not fit the status line at any readable size: while one shows, the
    // line grows to the right, over its neighbours, and shows it in its design font.
    QRect place = statusLinePlace();
    // Reset to the designed place first, so captionLayout measures the normal box and a line
    // widened earlier shrinks back.
    Label1->setGeometry(place);
    const CaptionLayout layout = captionLayout(Label1);
    // The line grows only when even the fitted font cannot hold the text in the designed box.
    if (!captionFits(text, fittedFont(text, Label1->designFont(), layout), layout)) {
        // A box as tall as the line but as wide as any widget may be, so captionBounds measures
        // the text unwrapped on one line.
        const QRectF oneLine(layout.box.topLeft(), QSizeF(QWIDGETSIZE_MAX, layout.box.height()));
        const qreal needed = captionBounds(text, Label1->designFont(), {oneLine, layout.flags}).width();
        const int roomBeforeBorder = 2;
        // The width grows by the overflow rounded up plus two pixels: text needing 250.4 in a box
        // 200 wide adds 51 + 2 = 53.
        place.setWidth(place.width() + int(std::ceil(needed - layout.box.width())) + roomBeforeBorder);
        Label1->setGeometry(place);
        Label1->raise();
    }
    showCaption(Label1, text);
}

bool MainPage::offersToOthers() const
{
    return Check1->isChecked();
}

std::vector<std::string> MainPage::listedScripts() const
{
    return File1_4->files().entries();
}

bool MainPage::gameRunning()
{
    return gameStarter_.running();
}

void MainPage::Label19_Click()
{
    showStatus(QStringLiteral("Starting the game....."));
    // The window stays usable while the game is watched; it closes only once the game is seen to
    // run, so that a failure at the start is never missed.
    gameStarter_.start(host_.places().gameFolder, [this](const GameStart& start) {
        host_.guarded([this, &start] {
            const Outcome outcome = gameStartOutcome(start);
            // Passed "Ready", which showStatus turns into "The game is running" when gameRunning()
            // says so.
            showStatus(QStringLiteral("Ready"));
            // The end watch starts only if the game is running now; it stops itself once the game
            // is gone.
            if (gameRunning())
                gameEnd_->start();
            host_.tellOutcome(outcome);
            // The window closes only when the outcome has no reports and "Close program" is
            // checked.
            if (outcome.reports.empty() && Check4->isChecked())
                window()->close();
        });
    });
}

void MainPage::Label20_Click()
{
    Q_EMIT onlinePageAsked(Label20);
}

void MainPage::Frame1_Click()
{
    CarFile->setPath(host_.inGame("Savedata"));
    CarFile->setPattern(savePattern);
}

void MainPage::Label1_ContextMenu(QPoint position)
{
    // Mapped to screen coordinates, since the signal's receiver is not Label1.
    Q_EMIT statusMenuAsked(Label1->mapToGlobal(position));
}
