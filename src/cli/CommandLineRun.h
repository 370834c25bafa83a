#pragma once

#include <QStringList>

#include <iosfwd>

class FileSystem;

// Exit statuses of the command line.
enum ExitStatus { Done = 0, Refused = 1, UsageError = 2 };

// Runs the one operation the arguments (the program's name first) name, on the game folder of
// --game or the working directory, without a window. Prints what it was asked to print on `out`
// and the problems, in the words the window uses, on `err`. Every file goes through `files`.
int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err, FileSystem& files);
