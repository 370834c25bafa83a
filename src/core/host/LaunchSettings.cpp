/*
 * Checks launch settings before they are kept or used, and parses NAME=VALUE text into a variable.
 * launchSettingsProblems() runs each part through the helpers in the unnamed namespace. It gathers
 * every problem found, each with the `checking` text as its operation, rather than stopping at the
 * first.
 */
#include "core/host/LaunchSettings.h"

#include "core/base/GamePath.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::string checking = "Checking the launch settings";

// A name starts with a letter or "_" and goes on with letters, digits or "_": "_A1" passes, while
// "2X" and "" fail.
bool isEnvironmentName(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    return !name.empty() && letter(name.front())
        && std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Why a text cannot go into the environment or the settings file; empty when it can.
std::string whyUnusableText(std::string_view text)
{
    if (!isValidUtf8(text))
        return "it is not UTF-8 text, which the settings file keeps";
    if (hasControlCharacters(text))
        return "it holds a control character (a line break, say)";
    return {};
}

// Why the Wine program cannot be run; empty when it can.
std::string whyUnusableWine(const fs::path& wine)
{
    // The Wine path is kept as text in the settings file too, so it takes the same text checks
    // first.
    if (const std::string text = whyUnusableText(wine.string()); !text.empty())
        return text;
    if (!wine.is_absolute())
        return "the Wine program is given by its absolute path";
    std::error_code error;
    // A link is followed: Wine is commonly reached through one (/usr/bin/wine).
    const fs::file_status status = fs::status(wine, error);
    if (error || !fs::is_regular_file(status))
        return error ? "it cannot be found (" + error.message() + ")" : "it is not a regular file";
    // Any one of the owner, group or others execute bits counts as executable.
    const fs::perms run = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((status.permissions() & run) == fs::perms::none)
        return "it is not executable";
    return {};
}

} // namespace

EnvironmentVariable environmentVariableOf(std::string_view text)
{
    // Only the first "=" splits: "A=b=c" gives name "A" and value "b=c", and "=x" gives an empty
    // name, which launchSettingsProblems() then refuses.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw FormatError("a variable is given as NAME=VALUE");
    return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

Problems launchSettingsProblems(const LaunchSettings& settings)
{
    Problems problems;
    // An empty path means "wine" from PATH, so there is nothing to check.
    if (!settings.wine.empty()) {
        if (const std::string why = whyUnusableWine(settings.wine); !why.empty())
            problems.push_back({settings.wine, checking, why});
    }
    std::set<std::string> named;
    for (const EnvironmentVariable& variable : settings.environment) {
        const auto refuse = [&](const std::string& why) {
            problems.push_back({{}, checking, "\"" + shownLine(variable.name) + "\": " + why});
        };
        // Only the first rule a variable breaks is reported. A name goes into `named` only after
        // it passes the first two rules, so its first valid use is accepted and each later one
        // counts as given twice.
        if (!isEnvironmentName(variable.name))
            refuse("a variable's name is made of letters, digits and \"_\", and does not start with a digit");
        else if (variable.name == "WINEDLLOVERRIDES")
            refuse("the DLL overrides are a setting of their own");
        else if (!named.insert(variable.name).second)
            refuse("the variable is given twice");
        else if (const std::string why = whyUnusableText(variable.value); !why.empty())
            refuse("its value cannot be used: " + why);
    }
    if (const std::string why = whyUnusableText(settings.dllOverrides); !why.empty())
        problems.push_back({{}, checking, "the DLL overrides cannot be used: " + why});
    return problems;
}

