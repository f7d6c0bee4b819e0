#pragma once

#include <QString>

namespace vantrelo {

// The application folder: $VANTRELO_HOME when set, else the folder of the program file. It holds
// vantrelo.mdb, vantrelo.ini and ErrorLog.Txt.
QString applicationFolder();

} // namespace vantrelo
