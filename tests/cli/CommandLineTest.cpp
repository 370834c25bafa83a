/*
 * Checks which argument lists answersWithoutWindow says can be answered with no window. Any help
 * or version request counts, even after a game path, an unknown option or -platform. Window-system
 * options alone do not count, nor does a "-v" that follows "--".
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, AnswersHelpAndVersionWithoutWindowButNotTheWindowSystemsOptions)
{
    const struct {
        QStringList arguments;
        bool withoutWindow;
    } cases[] = {
        {{}, false},
        {{"/games/eaw"}, false},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--help-all"}, true},
        {{"--version"}, true},
        {{"-v"}, true},
        {{"/games/eaw", "--version"}, true},
        {{"--unknown", "--version"}, true},
        {{"-platform", "offscreen", "--help"}, true},
        {{"-platform", "offscreen"}, false},
        {{"-reverse"}, false},
        {{"-stylesheet", "dark.qss"}, false},
        {{"--", "-v"}, false},
    };
    // Each list is prefixed with the program name, as argv would be.
    for (const auto& [arguments, withoutWindow] : cases)
        EXPECT_EQ(answersWithoutWindow(QStringList{"velk-manager"} + arguments), withoutWindow)
            << arguments.join(' ').toStdString();
}
