#pragma once

#include "core/base/Problem.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One variable the game's environment gets besides the program's own.
struct EnvironmentVariable {
    std::string name;
    std::string value;

    bool operator==(const EnvironmentVariable&) const = default;
};

// How the player has the game of one game folder started under Wine. Empty parts keep what the
// program does without them: "wine" found on PATH, the program's own environment, WINEPREFIX of
// the prefix that holds the game folder unless the player has set it.
struct LaunchSettings {
    // The Wine program to run, an absolute path; empty: "wine" found on PATH.
    std::filesystem::path wine;
    // Set in this order, each replacing what the program's environment has of its name.
    std::vector<EnvironmentVariable> environment;
    // WINEDLLOVERRIDES ("ddraw=n,b"); empty: as the program's environment has it.
    std::string dllOverrides;

    bool isDefault() const { return wine.empty() && environment.empty() && dllOverrides.empty(); }
    bool operator==(const LaunchSettings&) const = default;
};

// "NAME=VALUE" taken apart at its first "="; a FormatError when there is none.
EnvironmentVariable environmentVariableOf(std::string_view text);

// What keeps the settings from being kept and used, one problem each: a Wine program that is not
// an absolute path to an executable regular file, a variable name that is no environment name
// (letters, digits and "_", not first a digit) or that the settings set elsewhere (WINEDLLOVERRIDES)
// or twice, and texts that are not UTF-8 or hold control characters (a NUL or a line break would
// cut or add a variable). Empty when they can be used.
Problems launchSettingsProblems(const LaunchSettings& settings);

