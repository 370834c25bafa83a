#include "DemoGameFolder.h"
#include "DemoPictures.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    // The demo pictures are drawn with text, which needs the font system of a GUI application;
    // no window is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: make-demo-folder FOLDER\n"
                     "Writes an invented game folder with scenarios, saves and music sets.\n";
        return 2;
    }
    try {
        writeDemoGameFolder(argv[1]);
        paintDemoPictures(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-demo-folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
