/*
 * Builds two texts the run sets up once: the fixed message for a failed gateway exchange and the
 * version number.
 */
#include "AppContext.h"

namespace vantrelo {

QString connectionFailureMessage()
{
    return QStringLiteral("There was an error connecting to the Internet. Please make sure you are "
                          "connected or try again later.\r\n\r\nIf the problem persists more "
                          "further details can be found within the ErrorLog.txt file in the "
                          "application folder.");
}

qint16 programVersionNumber(int major, int minor, int revision)
{
    // The parts are joined as decimal text and read back as a number: 1, 0, 1 gives "101" and then
    // 101.
    const QString digits =
        QString::number(major) + QString::number(minor) + QString::number(revision);
    return static_cast<qint16>(digits.toInt());
}

} // namespace vantrelo
