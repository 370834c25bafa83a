#pragma once

#include <string>
#include <string_view>

// UTF-8 text of bytes in the Western European Windows code page. The five bytes that the code
// page leaves unassigned keep their own code points, as Windows maps them.
std::string utf8FromWindows1252(std::string_view bytes);
