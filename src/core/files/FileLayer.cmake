# The file layer: every read and change of the disk, on Qt-free C++ alone, so that its Windows
# build can be made and tested without a Qt for Windows. Paths are relative to src/core.
set(velk_file_layer_sources base/Problem.cpp base/Utf8Path.cpp files/Fence.cpp files/FileSystem.cpp files/WinePrefix.cpp)
set(velk_file_layer_windows_sources
  files/WindowsFile_win.cpp files/FolderListing_win.cpp files/NativeFile_win.cpp files/ResolvedPath_win.cpp
  files/ChangeLock_win.cpp files/GameProcesses_win.cpp)
set(velk_file_layer_unix_sources
  files/FolderListing_unix.cpp files/NativeFile_unix.cpp files/ResolvedPath_unix.cpp files/ChangeLock_unix.cpp
  files/GameProcesses_unix.cpp)
