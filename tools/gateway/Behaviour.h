#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace vantrelo::gateway {

class Accounts;

enum class CloseMode
{
    Never,
    AtOnce,   // close the connection without answering
    MidAnswer // send the head and half the body, then close
};

// How the gateway answers at the moment: faults for tests, the notice and version settings,
// and fixed answers per page. Set from the command line and changed at run time through
// POST /__control.
struct Behaviour
{
    int status = 0; // when set, every request gets this status and a short body
    int delayMs = 0;
    CloseMode close = CloseMode::Never;
    QString notice; // answered by the credits page instead of the balance when set
    bool noticeUnload = false;
    int latestVersion = 101;
    QHash<QString, QString> answers; // page in lower case -> answer text given with status 200

    QJsonObject toJson() const;
};

// Applies one control command:
//   {"reset": true, "status": 500, "delayMs": 1500, "close": "never"|"at-once"|"mid-answer",
//    "notice": "text", "noticeUnload": true, "latestVersion": 102,
//    "answer": {"sendsms.asp": "05 Blocked", "login_ta.asp": null},
//    "account": {"user": "bob", "password": "pw", "credits": 10}}
// "reset" first restores the start-up behaviour; "account" adds an account or changes the
// password or balance of one. Unknown keys and wrong types are refused and change nothing.
bool applyControl(const QJsonObject& command, const Behaviour& initial, Behaviour& current,
                  Accounts& accounts, QString* error);

} // namespace vantrelo::gateway
