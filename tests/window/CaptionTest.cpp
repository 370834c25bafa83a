// Every caption of both pages fits its control and overlaps nothing, at the scale this process
// runs at: ctest runs this test once at scale 1 and once at scale 2 (QT_SCALE_FACTOR).
#include "window/CaptionFit.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/Panel.h"
#include "support/FormFixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>
#include <optional>
#include <vector>

namespace {

// A caption as the window shows it, in the window's coordinates.
struct Caption {
    // The widget the caption belongs to; the checks below use it to skip the caption's own control
    // and the controls around it, and to name it in failures.
    const QWidget* control;
    // For a ClickLabel this is the caption it shows, which can differ from its text, so the text
    // measured is the text painted.
    QString text;
    // The bounds are measured with this font, and it is checked against the 7-point floor; for a
    // panel it is the title font, not the widget font.
    QFont font;
    QRectF box;    // where the control lays the caption out
    QRectF bounds; // what the text takes there
};

// Failure messages name a control by its object name, or by its class name when it has none.
QString nameOf(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Formats a rectangle for failure messages with one decimal, e.g. a 110 by 24.5 box at (3, 4)
// reads "110.0x24.5 at (3.0, 4.0)".
std::string describe(const QRectF& rect)
{
    return QStringLiteral("%1x%2 at (%3, %4)")
        .arg(rect.width(), 0, 'f', 1).arg(rect.height(), 0, 'f', 1)
        .arg(rect.left(), 0, 'f', 1).arg(rect.top(), 0, 'f', 1)
        .toStdString();
}

// The text box of a label, by Qt's own rule for margin and indent.
QRectF labelBox(const QLabel* label)
{
    // Start from the contents rectangle, which already leaves out the frame, and take the margin
    // off all four sides.
    QRectF box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    // A negative indent with a frame becomes half the advance of 'x' less the margin, in integer
    // steps: an 'x' 7 pixels wide and a margin of 0 give 3. A negative indent without a frame
    // stays negative and shifts nothing.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin();
    // The indent moves only the left edge of left-aligned text and the top edge of top-aligned
    // text; right, centred and bottom alignments keep the box as it is.
    if (indent > 0) {
        if (label->alignment() & Qt::AlignLeft)
            box.setLeft(box.left() + indent);
        if (label->alignment() & Qt::AlignTop)
            box.setTop(box.top() + indent);
    }
    return box;
}

// Returns the caption a control shows, with both rectangles in window coordinates. It returns
// nothing for an empty label, a panel without a title, or a control that is neither panel, label
// nor button.
std::optional<Caption> captionOf(const QWidget* control, const QWidget* window)
{
    // The control's origin in the window; every box is shifted by it so that captions of different
    // parents can be compared.
    const QPointF origin = control->mapTo(window, QPoint(0, 0));
    // Shifts the box first and then measures the text inside the shifted box, so the bounds come
    // out in window coordinates and placed by the alignment flags.
    const auto laidOut = [&](const QString& text, QRectF box, int flags) {
        box.translate(origin);
        return Caption{control, text, control->font(), box, QFontMetricsF(control->font()).boundingRect(box, flags, text)};
    };
    // A panel's title is measured in its title rectangle and title font rather than through the
    // widget font.
    if (const auto* panel = qobject_cast<const Panel*>(control)) {
        if (panel->title().isEmpty())
            return {};
        // The title must lie within the panel's own rectangle.
        const QRectF title = QFontMetricsF(panel->titleFont()).boundingRect(panel->titleRect(), Qt::AlignLeft, panel->title());
        return Caption{control, panel->title(), panel->titleFont(), QRectF(panel->rect()).translated(origin),
                       title.translated(origin)};
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty())
            return {};
        const auto* shown = qobject_cast<const ClickLabel*>(label);
        // The flags follow the label's own layout: its alignment, tabs expanded, and word wrap
        // only when the label wraps, so a long name is measured as the label lays it out.
        return laidOut(shown ? shown->shownCaption() : label->text(), labelBox(label),
                       int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        // The option carries the button's state, rectangle and font; the text is added so the
        // style can size the contents from it.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Check and radio boxes are tested before the general case because both are also
        // QAbstractButtons; their text sits left and vertically centred in the contents rectangle.
        if (qobject_cast<const QCheckBox*>(button))
            return laidOut(button->text(), button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button),
                           Qt::AlignLeft | Qt::AlignVCenter);
        if (qobject_cast<const QRadioButton*>(button))
            return laidOut(button->text(), button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button),
                           Qt::AlignLeft | Qt::AlignVCenter);
        // Any other button centres its text in the push-button contents rectangle.
        return laidOut(button->text(), button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                       Qt::AlignCenter);
    }
    return {};
}

// Controls that draw a box of their own, which no other caption may reach into.
bool drawsABox(const QWidget* control)
{
    // A label counts only when it has a frame; scroll areas, push buttons and panels always count.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->frameWidth() > 0;
    return qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const QPushButton*>(control)
           || qobject_cast<const Panel*>(control);
}

// One window state to check: the name goes to the trace, the demo options go to openDemo, and show
// puts the window into the state after it opens.
struct PageState {
    const char* name;
    DemoOptions demo;
    std::function<void(VelkForm&)> show;
};

void onlinePageWithTexts(VelkForm& window)
{
    // The same click on Label20 that the plain online state uses; the four labels are filled after
    // it.
    Q_EMIT label(window, "Label20")->clicked();
    label(window, "Label13")->setText(QStringLiteral("4Overlord.txt"));
    label(window, "Label12")->setText(QStringLiteral("03120029"));
    label(window, "Label10")->setText(QStringLiteral("41Bulge.txt"));
    label(window, "Label14")->setText(QStringLiteral("03120029"));
}

// Names from the game folder in the labels that show them: the script, the date set, the music
// set and the four aircraft.
void showNames(VelkForm& window, const QString& script, const QString& dateSet, const QString& music,
               const QString& plane)
{
    label(window, "Label7")->setText(script);
    label(window, "Label8")->setText(dateSet);
    label(window, "Label22")->setText(music);
    // All four aircraft slots, 0 to 3, get the same name, so each of them is checked with it.
    for (int slot = 0; slot < 4; ++slot)
        label(window, indexed("planename", slot))->setText(plane);
}

// Names as long as players give their scripts, date sets, music sets and aircraft.
void longNames(VelkForm& window)
{
    showNames(window, QStringLiteral("4SuperLongScenarioScriptNameWithoutAnySpaces1944.txt"),
              QStringLiteral("441231 Operation Bodenplatte and the Battle of the Bulge"),
              QStringLiteral("ClassicOrchestralSoundtrackRemasteredEditionVol2"),
              QStringLiteral("04: Supermarine Spitfire Mk IX (Merlin 66) NorthAmericanP51DMustang"));
}

// Names holding tabs and line breaks, which a label would lay out wider or taller than they read.
void namesWithBreaks(VelkForm& window)
{
    showNames(window, QStringLiteral("3a\t\t\tb.txt"), QStringLiteral("44\u202805\u202800"),
              QStringLiteral("Swing\nOrchestral\r\nClassic"), QStringLiteral("04:\t\t\ttabbed\tname"));
}

} // namespace

using Captions = FormFixture;

TEST(CaptionFit, ANameCutShortKeepsItsStartAndAPathItsLastFolder)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7);
    // Room for exactly two lines at 7 points: 110 wide and twice the line spacing plus 2 high,
    // with word wrap. Both texts are longer than that and must be cut.
    const CaptionLayout twoLines{QRectF(0, 0, 110, 2 * QFontMetricsF(font).lineSpacing() + 2), Qt::TextWordWrap};
    const QString name = QStringLiteral("441231 Operation Bodenplatte and the Battle of the Bulge in the Ardennes");
    const QString path = QStringLiteral("/home/player/Games/eaw/drive_c/EAW/Scenario/DateRelated/430211");

    // Each cut caption must fit the layout, break into exactly two lines (one newline) and carry
    // the ellipsis U+2026.
    for (const QString& text : {name, path}) {
        const QString shown = elidedCaption(text, font, twoLines);
        EXPECT_TRUE(captionFits(shown, font, twoLines)) << shown.toStdString();
        EXPECT_EQ(shown.count(u'\n'), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    }
    // A name keeps its opening words, while a path keeps its final folder, so the cut falls
    // elsewhere in the path.
    EXPECT_TRUE(elidedCaption(name, font, twoLines).startsWith(QStringLiteral("441231 Operation")));
    EXPECT_TRUE(elidedCaption(path, font, twoLines).endsWith(QStringLiteral("/430211")));
}

TEST_F(Captions, EveryCaptionOfBothPagesFitsItsControlAndOverlapsNothing)
{
    // Each state puts different captions on screen: status texts of different lengths, the online
    // page with and without filled texts, and long or broken names on both pages.
    const std::vector<PageState> states{
        {"main page", {.loadRecord = true}, [](VelkForm&) {}},
        {"main page without date sets", {.dateSets = false, .loadRecord = true}, [](VelkForm&) {}},
        {"main page, cleaning up", {}, [](VelkForm& window) { window.showStatus(QStringLiteral("Cleaning up.....")); }},
        {"main page, copying", {}, [](VelkForm& window) { window.showStatus(QStringLiteral("Copying files.....")); }},
        {"main page, loading from a save", {}, [](VelkForm& window) { window.showStatus(QStringLiteral("Loading the stuff!")); }},
        {"main page, ready again", {}, [](VelkForm& window) {
             // Copying first and Ready after checks the short caption once a longer one has been
             // shown.
             window.showStatus(QStringLiteral("Copying files....."));
             window.showStatus(QStringLiteral("Ready"));
         }},
        {"online page", {.loadRecord = true}, [](VelkForm& window) { Q_EMIT label(window, "Label20")->clicked(); }},
        {"online page with texts to copy and received", {.loadRecord = true}, onlinePageWithTexts},
        {"main page with long names", {.loadRecord = true}, longNames},
        {"online page with long names", {.loadRecord = true}, [](VelkForm& window) {
             longNames(window);
             Q_EMIT label(window, "Label20")->clicked();
         }},
        {"main page with names holding tabs and line breaks", {.loadRecord = true}, namesWithBreaks},
        {"online page with names holding tabs and line breaks", {.loadRecord = true}, [](VelkForm& window) {
             namesWithBreaks(window);
             Q_EMIT label(window, "Label20")->clicked();
         }},
    };
    for (const PageState& state : states) {
        SCOPED_TRACE(state.name);
        // Removes the Scenario folder of the game folder before the demo is opened again for this
        // state.
        game.remove("Scenario");
        openDemo(state.demo);
        state.show(*form);
        form->grab(); // a label fits its caption when it is painted
        // When Frame4 is visible the online page is checked on its own; otherwise the whole form
        // is.
        QWidget* onlinePage = panel(*form, "Frame4");
        const QWidget* page = onlinePage->isVisible() ? onlinePage : form.get();

        // The page itself is in the list, so a page that is a Panel gets its own title checked.
        // findChildren walks all descendants; hidden ones are left out, so they neither need room
        // nor block others.
        QList<const QWidget*> controls{page};
        for (const QWidget* control : page->findChildren<QWidget*>())
            if (control->isVisible())
                controls << control;
        std::vector<Caption> captions;
        for (const QWidget* control : controls)
            if (const auto caption = captionOf(control, form.get()))
                captions.push_back(*caption);
        // Guards against a walk that finds too few captions, which would let the checks below pass
        // with nothing to check.
        ASSERT_GE(captions.size(), 12u) << "the walk found the controls";

        for (const Caption& caption : captions) {
            const std::string name = nameOf(caption.control).toStdString() + " \"" + caption.text.toStdString() + '"';
            // Bounds outside the box mean the text runs past the room its control gives it.
            EXPECT_TRUE(caption.box.contains(caption.bounds))
                << name << " needs " << describe(caption.bounds) << " but has " << describe(caption.box);
            EXPECT_GE(caption.font.pointSizeF(), 7) << name;
            // Every pair of captions must stay apart. QRectF::intersects needs a non-empty
            // overlap, so captions whose edges only touch pass. An overlapping pair is reported
            // once from each side.
            for (const Caption& other : captions) {
                if (&other != &caption && other.bounds.intersects(caption.bounds))
                    ADD_FAILURE() << name << " overlaps the caption of " << nameOf(other.control).toStdString();
            }
            // A caption may lie over its own control and the controls around it. Any other control
            // that draws a box must stay clear of it, and a panel title must also stay clear of
            // every control inside the panel.
            for (const QWidget* control : controls) {
                const bool ownerOrAround = control == caption.control || control->isAncestorOf(caption.control);
                // A panel's title is covered by any control of the panel; other captions only by boxes.
                const bool inThePanel = qobject_cast<const Panel*>(caption.control) && caption.control->isAncestorOf(control);
                if (ownerOrAround || !(inThePanel || drawsABox(control)))
                    continue;
                // The control's whole rectangle, mapped into form coordinates like the caption
                // bounds.
                const QRectF place = QRectF(control->rect()).translated(control->mapTo(form.get(), QPoint(0, 0)));
                EXPECT_FALSE(place.intersects(caption.bounds)) << name << " reaches into " << nameOf(control).toStdString();
            }
        }
    }
}
