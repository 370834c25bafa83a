#include "window/VelkForm.h"

#include "core/operations/GameStartOutcome.h"
#include "core/operations/GameUndoRules.h"
#include "window/CaptionFit.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/ClickList.h"
#include "window/controls/ClickPanel.h"
#include "window/controls/FileListBox.h"
#include "window/FormLook.h"
#include "window/KeyboardAccess.h"
#include "window/PlanTips.h"
#include "window/ToolTips.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Utf8Path.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <cmath>
#include <future>

VelkForm::VelkForm(const std::filesystem::path& gameFolder, FormServices services, QWidget* parent)
    : QWidget(parent), services_(services), gameFolder_(gameFolder),
      openedFolder_(services.files, gameFolder), gameStarter_(services.launcher, services.gameWatch)
{
    MyDir = gameFolder_;
    VelkDir = inGame("Scenario");
    confineToGameFolder(files(), {MyDir, VelkDir});
    // The folder is read on a thread of its own while the controls are built, which use no file
    // until Form_Load has it.
    std::future<Opening> opening = std::async(std::launch::async, [this] { return readOpening(); });
    createControls();
    connectHandlers();
    setUpKeyboard(*this);
    setToolTips(*this);
    planTips_ = new PlanTips(this);
    setPlanTips(*this, *planTips_);
    guarded([&] { Form_Load(opening.get()); });
}

VelkForm::~VelkForm() = default;

namespace {

// The status line as designed; it grows to the right while a working text needs more room.
QRect statusLinePlace()
{
    return twips(3420, 180, 525, 255);
}

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, QRect at, bool set)
{
    auto* box = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    box->setGeometry(at);
    box->setChecked(set);
    return box;
}

} // namespace

void VelkForm::createControls()
{
    setWindowTitle(QStringLiteral("Tavin's Tolk Manager"));
    setFixedSize(twips(0, 0, 9180, 7620).size());
    // Every control without a text size of its own inherits this one.
    setFont(interfaceFont());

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
    DateList->setUniformItemSizes(true);
    setBackground(DateList, "#C0FFFF");
    Check1 = makeCheckBox(Frame1, "Check1", "Copy to Clipboard", twips(240, 2700, 1875, 195), true);
    File1_4 = named(new FileListBox(files(), scriptPattern, Frame1), "File1(4)");
    File1_4->setGeometry(twips(150, 810, 1995, 1845));
    setBackground(File1_4, "#FFE0C0");
    CarFile = named(new FileListBox(files(), savePattern, Frame1), "CarFile");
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

    auto* onlinePage = named(new Panel(QStringLiteral("EAW online settings and eaw.ini modification"), this), "Frame4");
    // Tab stays within a sub-window: while the online page shows, the main page under it is out of
    // reach of the keyboard. Set while the page is empty: set later, it costs the start-up
    // milliseconds for every control on it.
    onlinePage->setWindowFlags(Qt::SubWindow);
    onlinePage->setGeometry(twips(2265, 30, 9105, 7515));
    onlinePage->setBackground(QColor(0xFF, 0xFF, 0x00));
    onlinePage->hide();
    Frame4 = onlinePage;
    MISNList = named(new ClickList(Frame4), "MISNList");
    MISNList->setGeometry(twips(3810, 270, 2235, 6495));
    setBackground(MISNList, "#FFFFFF");
    Option1Group = new QButtonGroup(this);
    const std::array<std::pair<const char*, int>, 4> options{
        {{"Allied Fighter", 2220}, {"Axis Fighter", 3840}, {"Allied Bomber", 3030}, {"Axis Bomber ", 4650}}};
    const std::array<int, 4> slotTops{2595, 4215, 3405, 5025};
    for (int index = 0; index < 4; ++index) {
        const QByteArray option = "Option1(" + QByteArray::number(index) + ')';
        const QByteArray plane = "planename(" + QByteArray::number(index) + ')';
        Option1[index] = named(new QRadioButton(QString::fromLatin1(options[index].first), Frame4), option.constData());
        Option1[index]->setGeometry(twips(6540, options[index].second, 1485, 315));
        Option1Group->addButton(Option1[index], index);
        planename[index] = makeLabel(Frame4, plane.constData(), QString(), twips(6630, slotTops[index], 1845, 285),
                                     {.back = "#FFFF80", .border = true});
    }
    Command1 = named(new QPushButton(QStringLiteral("OK- Select these AIs"), Frame4), "Command1");
    Command1->setGeometry(twips(6660, 5610, 1785, 375));
    Command1->setStyleSheet(QStringLiteral("background-color: #FFC080;"));
    Command1->setEnabled(false);

    auto* copyPanel = named(new Panel(QStringLiteral("Settings to Copy"), Frame4), "Frame2");
    copyPanel->setGeometry(twips(210, 3090, 3495, 1695));
    copyPanel->setBackground(QColor(0xFF, 0xFF, 0x80));
    Frame2 = copyPanel;
    Label12 = makeLabel(Frame2, "Label12", QString(), twips(120, 1020, 1275, 345), {.back = "#FFFFC0", .border = true});
    Label13 = makeLabel(Frame2, "Label13", QString(), twips(120, 270, 1275, 345), {.back = "#FFFFC0", .border = true});
    Label17 = makeLabel(Frame2, "Label17",
                        QStringLiteral("Double click in the box to copy to the clipboard for pasting for others to copy in online chat"),
                        twips(1500, 150, 1905, 1425), {.back = "#FFFFC0", .text = "#0000FF", .border = true, .points = 9.75});

    auto* loadPanel = named(new Panel(QStringLiteral("Settings to load (copied fom online chat)"), Frame4), "Frame3");
    loadPanel->setGeometry(twips(210, 5100, 3495, 1725));
    loadPanel->setBackground(QColor(0xFF, 0xFF, 0x80));
    Frame3 = loadPanel;
    Label11 = makeLabel(Frame3, "Label11", QStringLiteral("OK"), twips(2250, 390, 705, 345),
                        {.back = "#00FF00", .border = true, .centred = true});
    Label11->setEnabled(false);
    Label10 = makeLabel(Frame3, "Label10", QString(), twips(780, 390, 1425, 315), {.back = "#FFFFC0", .border = true});
    Label14 = makeLabel(Frame3, "Label14", QString(), twips(780, 990, 1455, 345), {.back = "#FFFFC0", .border = true});
    Label10->setMouseTracking(true);
    Label14->setMouseTracking(true);
    Label15 = makeLabel(Frame3, "Label15", QStringLiteral("Script:"), twips(60, 420, 945, 285));
    Label16 = makeLabel(Frame3, "Label16", QStringLiteral("AI Combo"), twips(60, 1050, 795, 315));
    Label18 = makeLabel(Frame3, "Label18", QStringLiteral("OK"), twips(2250, 990, 705, 345),
                        {.back = "#C0C0FF", .border = true, .centred = true});

    Check3 = makeCheckBox(Frame4, "Check3", "No AIs", twips(1470, 450, 915, 195), true);
    Check2 = makeCheckBox(Frame4, "Check2", "Groundstart", twips(180, 450, 1185, 195), true);
    Label24 = makeLabel(Frame4, "Label24", QStringLiteral("Click here to return to the main page"), twips(6540, 510, 2145, 1215),
                        {.back = "#80FF80", .border = true, .centred = true, .points = 13.5, .bold = true});
    Label23 = makeLabel(Frame4, "Label23", QStringLiteral("Set these values"), twips(2460, 270, 1185, 555),
                        {.back = "#FFC080", .border = true, .centred = true, .points = 9.75, .bold = true});
    Label21 = makeLabel(Frame4, "Label21", QStringLiteral(" "), twips(180, 960, 3525, 2025), {.back = "#FFFFC0", .border = true});

    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        fitCaption(button);
}

void VelkForm::connectHandlers()
{
    const auto run = [this](void (VelkForm::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    const auto change = [this](void (VelkForm::*handler)()) {
        return [this, handler] { changing([this, handler] { (this->*handler)(); }); };
    };
    connect(Label19, &ClickLabel::clicked, this, run(&VelkForm::Label19_Click));
    connect(Label20, &ClickLabel::clicked, this, run(&VelkForm::Label20_Click));
    connect(Label24, &ClickLabel::clicked, this, run(&VelkForm::Label24_Click));
    connect(Label21, &ClickLabel::clicked, this, change(&VelkForm::Label21_Click));
    connect(Frame1, &ClickPanel::clicked, this, run(&VelkForm::Frame1_Click));
    connect(List2, &QListWidget::itemClicked, this, change(&VelkForm::List2_Click));
    connect(Label5, &ClickLabel::clicked, this, change(&VelkForm::Label5_Click));
    connect(File1_4, &QListWidget::itemClicked, this, [this] { changing([this] { File1_Click(); }); });
    connect(DateList, &QListWidget::itemClicked, this, change(&VelkForm::DateList_Click));
    connect(CarFile, &QListWidget::itemClicked, this, change(&VelkForm::CarFile_Click));
    connect(CarFile, &FileListBox::mouseMoved, this,
            [this](QPoint position) { guarded([this, position] { CarFile_MouseMove(position); }); });
    connect(MISNList, &QListWidget::itemClicked, this, run(&VelkForm::MISNList_Click));
    connect(Command1, &QPushButton::clicked, this, change(&VelkForm::Command1_Click));
    connect(Label18, &ClickLabel::clicked, this, change(&VelkForm::Label18_Click));
    connect(Label23, &ClickLabel::clicked, this, change(&VelkForm::Label23_Click));
    connect(Label13, &ClickLabel::doubleClicked, this, run(&VelkForm::Label13_DblClick));
    connect(Label12, &ClickLabel::doubleClicked, this, run(&VelkForm::Label12_DblClick));
    connect(Label10, &ClickLabel::mouseMoved, this, run(&VelkForm::Label10_MouseMove));
    connect(Label14, &ClickLabel::mouseMoved, this, run(&VelkForm::Label14_MouseMove));
    connect(Label11, &ClickLabel::clicked, this, change(&VelkForm::Label11_Click));
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label1, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { guarded([this, position] { Label1_ContextMenu(position); }); });
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, change(&VelkForm::UndoLastChange));
}

void VelkForm::guarded(const std::function<void()>& handler)
{
    // No exception may reach Qt's event loop: what a handler did not deal with is told here,
    // and the status line does not stay on a working text.
    try {
        handler();
        return;
    } catch (const FileError& error) {
        tellAll({unfinished(error)});
    } catch (const std::exception& error) {
        tellAll({unfinished(error)});
    }
    if (Label1->text() != QStringLiteral("Ready"))
        showStatus(QStringLiteral("Ready"));
}

void VelkForm::changing(const std::function<void()>& change)
{
    guarded([&] {
        // Checked by what is there, not by the path: a folder moved into its place, or a link
        // to another, would take the change otherwise.
        if (openedFolder_.isStillThere(files())) {
            change();
            return;
        }
        tell("The game folder " + shownLine(utf8Name(MyDir))
             + " is no longer the folder this window opened (it was moved or replaced); nothing was changed. "
               "Open it again.");
    });
}

bool VelkForm::FolderThere(const std::filesystem::path& OrigFile) const
{
    return files().targetKindOf(OrigFile) == FolderEntry::Kind::Folder;
}

void VelkForm::Label19_Click()
{
    // The window stays usable while the game is watched; it closes only once the game is seen to
    // run, so that a failure at the start is never missed.
    gameStarter_.start(MyDir, [this](const GameStart& start) {
        guarded([this, &start] {
            const Outcome outcome = gameStartOutcome(start);
            tellOutcome(outcome);
            if (outcome.reports.empty() && Check4->isChecked())
                close();
        });
    });
}

void VelkForm::Label24_Click()
{
    Frame4->hide();
}

void VelkForm::Frame1_Click()
{
    CarFile->setPath(inGame("Savedata"));
    CarFile->setPattern(savePattern);
}

void VelkForm::showStatus(const QString& text)
{
    // The working texts do not fit the status line at any readable size: while one shows, the
    // line grows to the right, over its neighbours, and shows it in its design font.
    QRect place = statusLinePlace();
    Label1->setGeometry(place);
    const CaptionLayout layout = captionLayout(Label1);
    if (!captionFits(text, fittedFont(text, Label1->designFont(), layout), layout)) {
        const QRectF oneLine(layout.box.topLeft(), QSizeF(QWIDGETSIZE_MAX, layout.box.height()));
        const qreal needed = captionBounds(text, Label1->designFont(), {oneLine, layout.flags}).width();
        const int roomBeforeBorder = 2;
        place.setWidth(place.width() + int(std::ceil(needed - layout.box.width())) + roomBeforeBorder);
        Label1->setGeometry(place);
        Label1->raise();
    }
    showCaption(Label1, text);
}

void VelkForm::showCaption(ClickLabel* label, const QString& text)
{
    label->setText(text);
    label->repaint();
}

void VelkForm::tell(const std::string& summary, const Problems& details)
{
    services_.problems.report(summary, details);
}

void VelkForm::tellAll(const Reports& reports)
{
    for (const Report& report : toldOnce(reports))
        tell(report.summary, report.details);
}

void VelkForm::tellOutcome(const Outcome& outcome)
{
    tellAll(outcome.reports);
    if (outcome.droppedArea)
        clearDroppedAreas();
}

std::filesystem::path VelkForm::inStore(std::string_view relative) const
{
    return locatedOrAsWritten(VelkDir, relative);
}

std::filesystem::path VelkForm::inGame(std::string_view relative) const
{
    return locatedOrAsWritten(MyDir, relative);
}

std::filesystem::path VelkForm::locatedOrAsWritten(const std::filesystem::path& folder, std::string_view relative) const
{
    try {
        return locate(files(), folder, relative);
    } catch (const FileError&) {
        // The window shows the folder as far as it can read it: reading the name as written tells
        // the failure where the name is used.
        std::filesystem::path path = folder;
        for (const std::string_view part : pathComponents(relative))
            path /= pathFromUtf8(part);
        return path;
    }
}

QString listEntry(const QListWidget* list, int index)
{
    if (index < 0 || index >= list->count())
        return {};
    return list->item(index)->text();
}
