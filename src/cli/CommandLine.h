#pragma once

#include <QStringList>

class QCommandLineParser;

// Describes the program's command line: the options and arguments that velk-manager accepts.
void describeCommandLine(QCommandLineParser& parser);

// Whether the arguments (the program's name first) ask only for a text answer, such as help or
// the version, which the program gives without starting the window system. Options of the window
// system itself ("-platform", "-reverse", ...) do not count.
bool answersWithoutWindow(const QStringList& arguments);

// Whether the arguments name an operation, or an option that goes only with one: both are
// for the command line, which runs without a window or a display.
bool asksForOperation(const QStringList& arguments);
