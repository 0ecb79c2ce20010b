#include "app/program_wiring.h"
#include "app/startup.h"
#include "data/program_state.h"
#include "platform/ui/dialog_services.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>

namespace {

// The folder of the running program file, byte for byte as the system names it.
QByteArray programFolder()
{
    char* exe = ::realpath("/proc/self/exe", nullptr);
    const QByteArray file = exe ? QByteArray(exe) : QFile::encodeName(QCoreApplication::applicationFilePath());
    std::free(exe);
    return file.left(file.lastIndexOf('/'));
}

}   // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOVI"));
    installDialogServices();
    installProgramWiring();
    return runProgramIn(programState(), programFolder());
}
