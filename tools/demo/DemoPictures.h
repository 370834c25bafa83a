#pragma once

#include <filesystem>

// Paints the demo folder's pictures (vkpic and my.ico) with text over the plain ones that
// writeDemoGameFolder() leaves, for the demo the README shows. Needs a GUI application for its fonts.
void paintDemoPictures(const std::filesystem::path& folder);
