#include "window/controls/FileListBox.h"
#include "window/ListRows.h"
#include "core/base/Problem.h"
#include "core/base/QtText.h"

#include <QMouseEvent>

FileListBox::FileListBox(FileSystem& files, std::string pattern, QWidget* parent)
    : ClickList(parent), files_(files, std::move(pattern))
{
    setMouseTracking(true);
    // Every entry is one line of text: the list need not measure thousands of them one by one.
    setUniformItemSizes(true);
}

void FileListBox::setPath(const std::filesystem::path& path)
{
    relist([&] { files_.setPath(path); });
}

void FileListBox::show(FileList list)
{
    files_ = std::move(list);
    showEntries();
}

void FileListBox::setPattern(const std::string& pattern)
{
    relist([&] { files_.setPattern(pattern); });
}

void FileListBox::refresh()
{
    relist([&] { files_.refresh(); });
}

void FileListBox::relist(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FileError&) {
        // A folder that cannot be listed shows no names; the folder's state tells the player why.
    }
    showEntries();
}

void FileListBox::showEntries()
{
    QStringList names;
    names.reserve(int(files_.entries().size()));
    for (const std::string& name : files_.entries())
        names << qtText(name);
    clear();
    addItems(names);
    fitRowsToWidestEntry(*this);
    setCurrentRow(-1);
}

void FileListBox::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(event->position().toPoint());
    ClickList::mouseMoveEvent(event);
}
