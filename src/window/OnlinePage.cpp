/*
 * Builds the online page that sits over the main page, wires its controls to their handlers
 * through the host, and moves keyboard focus as the page shows and hides. The offer methods fill
 * the "Settings to Copy" boxes, and keepOffersOf empties any box that no longer matches the
 * folder. forgetReceivedTexts and allowReceivedLoads govern the received texts and their load
 * button. The page starts hidden.
 */
#include "window/OnlinePage.h"

#include "core/base/QtText.h"
#include "window/FormLook.h"
#include "window/PageHost.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/ClickList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Lines are broken with "\r\n"; the last sentence is the promise that Label21_Click keeps by
// saving and then hiding.
const QString tipsText = QStringLiteral(
    "If you have the Groundstart box checked then if you host an online game it will be a groundstart."
    "\r\n\r\n"
    "If you have the No AIs box checked, then if you host there will be no additional AIs."
    "\r\n"
    "If you set additional AIs, they can cause online games to be laggy."
    "\r\n\r\n"
    "Click in the panel to hide it and save the eaw.ini file.");

} // namespace

OnlinePage::OnlinePage(PageHost& host, QWidget* parent)
    : Panel(QStringLiteral("EAW online settings and eaw.ini modification"), parent), host_(host)
{
    setObjectName(QStringLiteral("Frame4"));
    // Tab stays within a sub-window: while the online page shows, the main page under it is out of
    // reach of the keyboard. Set while the page is empty: set later, it costs the start-up
    // milliseconds for every control on it.
    setWindowFlags(Qt::SubWindow);
    setGeometry(twips(2265, 30, 9105, 7515));
    setBackground(QColor(0xFF, 0xFF, 0x00));
    // Hidden from the start; the page appears when open() is called.
    hide();
    createControls();
    connectHandlers();
}

void OnlinePage::createControls()
{
    MISNList = named(new ClickList(this), "MISNList");
    MISNList->setGeometry(twips(3810, 270, 2235, 6495));
    ::setBackground(MISNList, "#FFFFFF");
    Option1Group = new QButtonGroup(this);
    // Each slot's caption paired with the top of its radio button; the index order is fighter,
    // fighter, bomber, bomber, but by their tops the screen shows 0, 2, 1, 3 downwards.
    const std::array<std::pair<const char*, int>, 4> options{
        {{"Allied Fighter", 2220}, {"Axis Fighter", 3840}, {"Allied Bomber", 3030}, {"Axis Bomber ", 4650}}};
    // Each plane label sits 375 below its radio button; for example, slot 1's button is at 3840
    // and its label at 4215.
    const std::array<int, 4> slotTops{2595, 4215, 3405, 5025};
    for (int index = 0; index < 4; ++index) {
        const QByteArray option = "Option1(" + QByteArray::number(index) + ')';
        const QByteArray plane = "planename(" + QByteArray::number(index) + ')';
        Option1[index] = named(new QRadioButton(QString::fromLatin1(options[index].first), this), option.constData());
        Option1[index]->setGeometry(twips(6540, options[index].second, 1485, 315));
        // The group id is the slot index, so a checked button identifies its slot.
        Option1Group->addButton(Option1[index], index);
        planename[index] = makeLabel(this, plane.constData(), QString(), twips(6630, slotTops[index], 1845, 285),
                                     {.back = "#FFFF80", .border = true});
    }
    Command1 = named(new QPushButton(QStringLiteral("OK- Select these AIs"), this), "Command1");
    Command1->setGeometry(twips(6660, 5610, 1785, 375));
    Command1->setStyleSheet(QStringLiteral("background-color: #FFC080;"));
    // Disabled until all four slots show a plane.
    Command1->setEnabled(false);

    auto* copyPanel = named(new Panel(QStringLiteral("Settings to Copy"), this), "Frame2");
    copyPanel->setGeometry(twips(210, 3090, 3495, 1695));
    copyPanel->setBackground(QColor(0xFF, 0xFF, 0x80));
    Frame2 = copyPanel;
    Label12 = makeLabel(Frame2, "Label12", QString(), twips(120, 1020, 1275, 345), {.back = "#FFFFC0", .border = true});
    Label13 = makeLabel(Frame2, "Label13", QString(), twips(120, 270, 1275, 345), {.back = "#FFFFC0", .border = true});
    Label17 = makeLabel(Frame2, "Label17",
                        QStringLiteral("Double click in the box to copy to the clipboard for pasting for others to copy in online chat"),
                        twips(1500, 150, 1905, 1425), {.back = "#FFFFC0", .text = "#0000FF", .border = true, .points = 9.75});

    auto* loadPanel = named(new Panel(QStringLiteral("Settings to load (copied fom online chat)"), this), "Frame3");
    loadPanel->setGeometry(twips(210, 5100, 3495, 1725));
    loadPanel->setBackground(QColor(0xFF, 0xFF, 0x80));
    Frame3 = loadPanel;
    Label11 = makeLabel(Frame3, "Label11", QStringLiteral("OK"), twips(2250, 390, 705, 345),
                        {.back = "#00FF00", .border = true, .centred = true});
    // Starts disabled; Label10_MouseMove enables it once Label10 shows a script that the main page
    // lists.
    Label11->setEnabled(false);
    Label10 = makeLabel(Frame3, "Label10", QString(), twips(780, 390, 1425, 315), {.back = "#FFFFC0", .border = true});
    Label14 = makeLabel(Frame3, "Label14", QString(), twips(780, 990, 1455, 345), {.back = "#FFFFC0", .border = true});
    // Qt delivers move events to a widget without a button held only when tracking is on, and the
    // hover handlers of these two boxes need that.
    Label10->setMouseTracking(true);
    Label14->setMouseTracking(true);
    Label15 = makeLabel(Frame3, "Label15", QStringLiteral("Script:"), twips(60, 420, 945, 285));
    Label16 = makeLabel(Frame3, "Label16", QStringLiteral("AI Combo"), twips(60, 1050, 795, 315));
    Label18 = makeLabel(Frame3, "Label18", QStringLiteral("OK"), twips(2250, 990, 705, 345),
                        {.back = "#C0C0FF", .border = true, .centred = true});

    Check3 = makeCheckBox(this, "Check3", "No AIs", twips(1470, 450, 915, 195), true);
    Check2 = makeCheckBox(this, "Check2", "Groundstart", twips(180, 450, 1185, 195), true);
    Label24 = makeLabel(this, "Label24", QStringLiteral("Click here to return to the main page"), twips(6540, 510, 2145, 1215),
                        {.back = "#80FF80", .border = true, .centred = true, .points = 13.5, .bold = true});
    Label23 = makeLabel(this, "Label23", QStringLiteral("Set these values"), twips(2460, 270, 1185, 555),
                        {.back = "#FFC080", .border = true, .centred = true, .points = 9.75, .bold = true});
    Label21 = makeLabel(this, "Label21", tipsText, twips(180, 960, 3525, 2025), {.back = "#FFFFC0", .border = true});
}

void OnlinePage::connectHandlers()
{
    // Handlers that write eaw.ini or the mission slots, or load a script, go through changingCall;
    // hiding, copying and hovering go through guardedCall.
    connect(Label24, &ClickLabel::clicked, this, host_.guardedCall(this, &OnlinePage::Label24_Click));
    connect(Label21, &ClickLabel::clicked, this, host_.changingCall(this, &OnlinePage::Label21_Click));
    connect(MISNList, &QListWidget::itemClicked, this, host_.guardedCall(this, &OnlinePage::MISNList_Click));
    connect(Command1, &QPushButton::clicked, this, host_.changingCall(this, &OnlinePage::Command1_Click));
    connect(Label18, &ClickLabel::clicked, this, host_.changingCall(this, &OnlinePage::Label18_Click));
    connect(Label23, &ClickLabel::clicked, this, host_.changingCall(this, &OnlinePage::Label23_Click));
    connect(Label13, &ClickLabel::doubleClicked, this, host_.guardedCall(this, &OnlinePage::Label13_DblClick));
    connect(Label12, &ClickLabel::doubleClicked, this, host_.guardedCall(this, &OnlinePage::Label12_DblClick));
    connect(Label10, &ClickLabel::mouseMoved, this, host_.guardedCall(this, &OnlinePage::Label10_MouseMove));
    connect(Label14, &ClickLabel::mouseMoved, this, host_.guardedCall(this, &OnlinePage::Label14_MouseMove));
    connect(Label11, &ClickLabel::clicked, this, host_.changingCall(this, &OnlinePage::Label11_Click));
}

void OnlinePage::showEvent(QShowEvent* event)
{
    Panel::showEvent(event);
    // The keyboard goes onto the page when it opens, and back to what opened it when it closes, so
    // that it is never left on a control that cannot be seen.
    Check2->setFocus(Qt::OtherFocusReason);
}

void OnlinePage::hideEvent(QHideEvent* event)
{
    Panel::hideEvent(event);
    const QWidget* focus = window()->focusWidget();
    // Focus is handed back only if nothing has it or it is inside the hidden page; focus already
    // moved elsewhere is left alone, and without an opener nothing changes.
    if (opener_ && (!focus || isAncestorOf(focus)))
        opener_->setFocus(Qt::OtherFocusReason);
}

void OnlinePage::keepOffersOf(const std::string& script, const std::optional<std::string>& combination)
{
    // Cleared when the shown script text differs from the folder's script; an equal text stays
    // offered.
    if (Label13->text() != qtText(script))
        showCaption(Label13, QString());
    // Cleared when there is no combination or when it differs, so a combination text shown while
    // the folder has none is emptied.
    if (!combination || Label12->text() != qtText(*combination))
        showCaption(Label12, QString());
}

void OnlinePage::offerScript(const QString& script)
{
    showCaption(Label13, script);
}

void OnlinePage::offerAiCombination(const QString& combination)
{
    Label12->setText(combination);
}

void OnlinePage::forgetReceivedTexts()
{
    // Both received boxes are emptied; the load button's state is left to allowReceivedLoads.
    showCaption(Label10, QString());
    showCaption(Label14, QString());
}

void OnlinePage::allowReceivedLoads(bool allowed)
{
    Label11->setEnabled(allowed);
}
