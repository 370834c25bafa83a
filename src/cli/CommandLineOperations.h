#pragma once

#include "core/loading/ScriptLoader.h"
#include "core/platform/Outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;

// What an operation of the command line runs with.
struct OperationRun {
    const QCommandLineParser& parser;
    FileSystem& files;
    LoadPlaces places;
    // Where a listing goes; problems go into the outcome.
    std::ostream& out;

    // The value of an option, as the bytes the file system takes.
    std::string value(const QString& option) const;
};

// An option that goes only with some operations: those that name it.
struct OperationOption {
    QString name;
    QString description;
    QString valueName = {};
};

// What an operation does with the game folder.
enum class OperationKind {
    // Changes it, or starts the game.
    Acting,
    // Only reads it and prints what it holds.
    Reading,
    // The program's own errand: acts, and is shown in no help.
    Errand,
};

// One operation of the command line, named by its option. Adding an operation is adding an entry.
struct CommandLineOperation {
    QString name;
    QString description;
    // The value the option takes; none when it takes no value.
    QString valueName;
    // The names of the options that go with it.
    QStringList options;
    // Why the options it was given are wrong; none when they are right.
    std::function<std::optional<std::string>(const QCommandLineParser&)> check;
    std::function<Outcome(const OperationRun&)> run;
    OperationKind kind = OperationKind::Acting;

    bool hidden() const { return kind == OperationKind::Errand; }
};

const std::vector<CommandLineOperation>& commandLineOperations();
const std::vector<OperationOption>& operationOptions();

// The hidden operation by which the command line removes, in a process of its own, the undo
// areas that a change dropped.
const QString& removeDroppedOperation();
