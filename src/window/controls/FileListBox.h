#pragma once

#include "core/files/FileList.h"
#include "window/controls/ClickList.h"

#include <functional>

// A visible file list: shows the names of its FileList and keeps the selection in step.
class FileListBox : public ClickList {
    Q_OBJECT
public:
    // Lists nothing until its path is set.
    FileListBox(FileSystem& files, std::string pattern, QWidget* parent = nullptr);

    void setPath(const std::filesystem::path& path);
    // Shows a list read already, of this box's pattern.
    void show(FileList list);
    void setPattern(const std::string& pattern);
    void refresh();

    const FileList& files() const { return files_; }
    std::filesystem::path path() const { return files_.path(); }
    int count() const { return files_.count(); }
    std::string entry(int index) const { return files_.entry(index); }
    // The selected name, or an empty text when nothing is selected.
    std::string selectedEntry() const { return files_.entry(currentRow()); }

Q_SIGNALS:
    void mouseMoved(QPoint position);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Runs `read` on the list and shows what it lists.
    void relist(const std::function<void()>& read);
    void showEntries();

    FileList files_;
};
