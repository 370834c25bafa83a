#include "DemoGameFolder.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make-demo-folder FOLDER\n"
                     "Writes an invented game folder with scenarios, saves and music sets.\n";
        return 2;
    }
    try {
        writeDemoGameFolder(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-demo-folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
