#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vantrelo {

QString applicationFolder()
{
    const QString home = qEnvironmentVariable("VANTRELO_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace vantrelo
