#pragma once

#include "core/operations/ScenarioLoads.h"
#include "core/base/Outcome.h"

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
    // Hears a load as it goes.
    RoadObserver& observer;
    // A listing is asked for as one JSON document.
    bool json = false;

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
    // Changes it; can be previewed.
    Changing,
    // Starts the game.
    Starting,
    // Only reads it and prints what it holds.
    Reading,
    // Works on no game folder: looks for game folders, in the folders named as arguments too.
    Searching,
    // Keeps the player's settings for the game folder, outside it, and prints them.
    Setting,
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
    OperationKind kind = OperationKind::Changing;
    // Its own --dry-run, which prints its plan; none where the change is run on a planning file
    // system and its plan printed as every change's is.
    std::function<Outcome(const OperationRun&)> preview = {};
    // Further values follow the option as arguments of their own (--install A.zip B.7z).
    bool manyValues = false;

    bool hidden() const { return kind == OperationKind::Errand; }
    // The options it takes: its own, and those that go with every operation of its kind.
    QStringList takes() const;
};

const std::vector<CommandLineOperation>& commandLineOperations();
const std::vector<OperationOption>& operationOptions();

// The options that preview a change and print a listing as JSON.
const QString& dryRunOption();
const QString& jsonOption();

// The hidden operation by which the command line removes, in a process of its own, the undo
// areas that a change dropped.
const QString& removeDroppedOperation();
