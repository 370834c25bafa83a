#include "core/undo/UndoManifest.h"

#include "core/platform/TextLines.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>

namespace {

constexpr std::string_view areaName = ".velk-undo";
constexpr std::string_view previousAreaName = ".velk-undo-previous";
constexpr std::string_view newAreaName = ".velk-undo-new";
constexpr std::string_view droppedPrefix = ".velk-undo-dropped-";
constexpr std::string_view manifestHeader = "velk-undo 1";

std::string unescaped(std::string_view text)
{
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size()))).toStdString();
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

fs::path areaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(areaName);
}

fs::path previousAreaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(previousAreaName);
}

fs::path newAreaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(newAreaName);
}

fs::path droppedAreaBeside(const fs::path& area)
{
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    return area.parent_path() / (std::string(droppedPrefix) + random.toStdString());
}

bool isDroppedAreaName(std::string_view name)
{
    return name.starts_with(droppedPrefix);
}

fs::path keptFolder(const fs::path& area)
{
    return area / "kept";
}

fs::path manifestOf(const fs::path& area)
{
    return area / "manifest";
}

fs::path runningMarkOf(const fs::path& area)
{
    return area / "running";
}

std::string escaped(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '/' || c == '\\' || c == ':') {
            text += '%';
            text += hex[byte >> 4];
            text += hex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

std::string Manifest::originalNameOf(const std::string& keptName) const
{
    const auto numbered = keptAs.find(keptName);
    return numbered != keptAs.end() ? numbered->second : unescaped(keptName);
}

Manifest readManifest(FileSystem& files, const fs::path& area)
{
    Manifest manifest;
    for (const std::string& line : splitLines(files.readFile(manifestOf(area)))) {
        const std::vector<std::string> parts = words(line);
        if (parts.size() >= 2 && parts[0] == "operation")
            manifest.operation = unescaped(parts[1]);
        else if (parts.size() == 2 && parts[0] == "added")
            manifest.added.push_back(unescaped(parts[1]));
        else if (parts.size() == 1 && parts[0] == "undoing")
            manifest.undoing = true;
        else if (parts.size() == 3 && parts[0] == "kept")
            manifest.keptAs.emplace(parts[1], unescaped(parts[2]));
        else if (parts.size() == 3 && parts[0] == "renamed")
            manifest.renamed.emplace_back(unescaped(parts[1]), unescaped(parts[2]));
    }
    return manifest;
}

std::string manifestStart(std::string_view operation)
{
    return std::string(manifestHeader) + "\noperation " + escaped(operation) + "\n";
}

std::string addedLine(std::string_view name)
{
    return "added " + escaped(name) + "\n";
}

std::string keptUnderLine(std::string_view keptName, std::string_view name)
{
    return "kept " + std::string(keptName) + " " + escaped(name) + "\n";
}

std::string renamedLine(std::string_view from, std::string_view to)
{
    return "renamed " + escaped(from) + " " + escaped(to) + "\n";
}

std::string undoingLine()
{
    return "undoing\n";
}
