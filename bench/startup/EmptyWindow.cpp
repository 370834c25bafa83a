// The baselines of the start-up benchmark: an empty Qt window of the program's size, or with
// `--caption` the same window showing one caption, which makes it load the fonts as the program must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(612, 508); // the program's window: 9180 x 7620 twips
    if (argc > 1 && std::strcmp(argv[1], "--caption") == 0)
        (new QLabel(QStringLiteral("Ready"), &window))->move(10, 10);
    window.show();
    return application.exec();
}
