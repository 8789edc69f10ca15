#include "ui/program_icon.h"

#include <QString>

QIcon ProgramIcon()
{
    // The pictures live in a static library, which the linker would otherwise leave out.
    Q_INIT_RESOURCE(program_icon);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/program-icon/%1.png").arg(size), QSize(size, size));
    return icon;
}
