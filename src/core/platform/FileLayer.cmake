# The file layer: every read and change of the disk, on Qt-free C++ alone, so that its Windows
# build can be made and tested without a Qt for Windows. Paths are relative to this folder.
set(velk_file_layer_sources Problem.cpp Utf8Path.cpp Fence.cpp FileSystem.cpp)
set(velk_file_layer_windows_sources
  WindowsFile_win.cpp FolderListing_win.cpp NativeFile_win.cpp ResolvedPath_win.cpp ChangeLock_win.cpp)
set(velk_file_layer_unix_sources FolderListing_unix.cpp NativeFile_unix.cpp ResolvedPath_unix.cpp ChangeLock_unix.cpp)
