/*
 * Keeps each game folder's launch settings in the player's settings file, as an array under
 * launchSettings. Each entry holds the folder's key, the Wine program, the environment as
 * name=value texts, and the DLL overrides. keptLaunchSettings reads the whole array and returns
 * the first entry whose key matches, or default settings when there is no settings file or no
 * match. keepLaunchSettings reads every entry, drops the folder's old ones, appends the new one
 * unless it is default, and rewrites the whole array. Failures to read or write come out as a
 * FileError naming the settings file.
 */
#include "core/host/KeptLaunchSettings.h"

#include "core/base/GamePath.h"
#include "core/host/GameFolderChoice.h"
#include "core/host/PlayerSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fs = std::filesystem;

namespace {

const QString launchSettingsKey = QStringLiteral("launchSettings");
const QString gameFolderKey = QStringLiteral("gameFolder");
const QString wineKey = QStringLiteral("wine");
const QString environmentKey = QStringLiteral("environment");
const QString dllOverridesKey = QStringLiteral("dllOverrides");

// Texts cross between QString and std::string as UTF-8 in both directions.
QString text(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

std::string bytes(const QString& text)
{
    return text.toStdString();
}

// The name a game folder is kept under: its path with links resolved, when it can be.
std::string keyOf(const fs::path& gameFolder)
{
    std::error_code error;
    const fs::path real = fs::canonical(gameFolder, error);
    // Two paths that reach one folder through links share a key, while a path that cannot be
    // resolved, such as one that does not exist, falls back to its normalised form.
    return utf8Name(error ? gameFolder.lexically_normal() : real);
}

[[noreturn]] void fail(const QSettings* settings, const std::string& operation, const std::string& reason)
{
    // Without a settings object the error names the settings folder in place of a file.
    const fs::path file = settings ? fs::path(settings->fileName().toStdString()) : playerSettingsFolder();
    throw FileError({file, operation, reason});
}

void requireReadable(const QSettings& settings, const std::string& operation)
{
    if (settings.status() == QSettings::AccessError)
        fail(&settings, operation, "it cannot be read");
    if (settings.status() == QSettings::FormatError)
        fail(&settings, operation, "it is not a settings file");
}

struct Entry {
    std::string gameFolder;
    LaunchSettings settings;
};

std::vector<Entry> readEntries(QSettings& settings, const std::string& operation)
{
    requireReadable(settings, operation);
    std::vector<Entry> entries;
    const int count = settings.beginReadArray(launchSettingsKey);
    for (int index = 0; index < count; ++index) {
        settings.setArrayIndex(index);
        Entry entry{bytes(settings.value(gameFolderKey).toString()), {}};
        entry.settings.wine = pathFromUtf8(bytes(settings.value(wineKey).toString()));
        entry.settings.dllOverrides = bytes(settings.value(dllOverridesKey).toString());
        for (const QString& variable : settings.value(environmentKey).toStringList()) {
            try {
                // A single malformed variable fails the whole read, naming the variable and its
                // folder, rather than being dropped quietly.
                entry.settings.environment.push_back(environmentVariableOf(bytes(variable)));
            } catch (const FormatError& malformed) {
                // The array is closed before throwing, so the settings object is not left inside
                // it.
                settings.endArray();
                fail(&settings, operation, "the variable \"" + shownLine(bytes(variable)) + "\" kept for \""
                                               + shownLine(entry.gameFolder) + "\": " + malformed.what());
            }
        }
        entries.push_back(std::move(entry));
    }
    settings.endArray();
    return entries;
}

} // namespace

LaunchSettings keptLaunchSettings(const fs::path& gameFolder)
{
    const std::unique_ptr<QSettings> settings = playerSettings();
    if (!settings)
        return {};
    const std::string key = keyOf(gameFolder);
    for (const Entry& entry : readEntries(*settings, "Reading the launch settings")) {
        if (entry.gameFolder == key)
            return entry.settings;
    }
    return {};
}

void keepLaunchSettings(const fs::path& gameFolder, const LaunchSettings& kept)
{
    const std::string operation = "Keeping the launch settings";
    const std::unique_ptr<QSettings> settings = playerSettings();
    if (!settings)
        fail(nullptr, operation, "there is no settings folder, or its settings file is not a plain file");
    const std::string key = keyOf(gameFolder);
    // Keys are stored as UTF-8 text, so a folder name that is not valid UTF-8 cannot be kept.
    if (!isValidUtf8(key))
        fail(settings.get(), operation, "the game folder's name is not UTF-8 text, which the settings file keeps");
    std::vector<Entry> entries = readEntries(*settings, operation);
    // Every entry with this key is removed, duplicates included, so at most one remains after the
    // write.
    std::erase_if(entries, [&key](const Entry& entry) { return entry.gameFolder == key; });
    // Default settings are never stored, so keeping the defaults simply removes the folder's
    // entry.
    if (!kept.isDefault())
        entries.push_back({key, kept});
    // The old array is removed before the new one is written, so a shorter list leaves no stale
    // trailing entries.
    settings->remove(launchSettingsKey);
    settings->beginWriteArray(launchSettingsKey, int(entries.size()));
    for (int index = 0; index < int(entries.size()); ++index) {
        const Entry& entry = entries[std::size_t(index)];
        settings->setArrayIndex(index);
        settings->setValue(gameFolderKey, text(entry.gameFolder));
        settings->setValue(wineKey, text(utf8Name(entry.settings.wine)));
        QStringList environment;
        for (const EnvironmentVariable& variable : entry.settings.environment)
            environment << text(variable.name + "=" + variable.value);
        settings->setValue(environmentKey, environment);
        settings->setValue(dllOverridesKey, text(entry.settings.dllOverrides));
    }
    settings->endArray();
    // The sync writes at once, so the status that follows says whether the write succeeded.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        fail(settings.get(), operation, "it cannot be written");
}
