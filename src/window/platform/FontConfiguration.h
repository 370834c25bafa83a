#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the window system starts:
// the window's first caption would otherwise wait for it. Where Qt does not use fontconfig
// (Windows), there is nothing to read.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    // Returns once the configuration is read; call it before the first text is measured.
    void wait();

private:
    std::jthread reading_;
};
