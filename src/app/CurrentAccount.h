#pragma once

#include <QString>

namespace vantrelo {

// The logged-in user for the whole run: the local account id (0 while nobody is logged in) and
// the gateway user name and password exactly as typed or as remembered.
struct CurrentAccount
{
    qint32 accountId = 0;
    QString webUserName;
    QString webPassword;
};

} // namespace vantrelo
