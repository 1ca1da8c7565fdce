#include <QApplication>

#include "gui/FolderDialog.h"
#include "gui/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#ifndef Q_OS_WIN
    // Windows keeps the shell's own folder dialog for the shell helpers.
    gui::installFolderDialog();
#endif
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
