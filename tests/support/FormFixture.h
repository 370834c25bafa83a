#pragma once

#include "window/VelkForm.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"
#include "support/Recorders.h"
#include "support/WindowControls.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <ostream>

// Readable captions in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class QListWidget;
class QWidget;

// A real window on a generated game folder, shown on the offscreen platform.
class FormFixture : public ::testing::Test {
protected:
    // Opens the window on the folder as it is now (runs Form_Load).
    void open();
    // Writes a demo folder with these options and opens the window on it.
    void openDemo(const DemoOptions& options = {});

    GameFolder game;
    FaultyFileSystem files;
    RecordingReporter reporter;
    RecordingLauncher launcher;
    std::chrono::milliseconds gameWatch = GameStarter::defaultWatch;
    std::unique_ptr<VelkForm> form;
};

// Real mouse input through QTest.
void click(QWidget* widget);
void doubleClick(QWidget* widget);
void moveMouse(QWidget* widget, QPoint position = {5, 5});
// Clicks the row of a list (scrolled into view first).
void clickRow(QListWidget* list, int row);
QStringList listTexts(const QListWidget* list);
