/*
 * Turns Behaviour into JSON and applies control commands to it. applyControl works on a copy,
 * starting from the start-up behaviour when reset is true and from the current one otherwise. It
 * checks and applies each key and keeps any account change aside. Only after every key has passed
 * does it write that account through Accounts and replace current, so a refused key leaves both
 * untouched.
 */
#include "Behaviour.h"

#include "Accounts.h"

#include <QJsonArray>

namespace vantrelo::gateway {

namespace {

// Maps each mode to the word applyControl accepts for it. Never, and any value outside the enum,
// come out as never.
const char* closeModeName(CloseMode mode)
{
    switch (mode) {
    case CloseMode::AtOnce:
        return "at-once";
    case CloseMode::MidAnswer:
        return "mid-answer";
    case CloseMode::Never:
        break;
    }
    return "never";
}

// Accepts only a JSON number that is whole and lies in [low, high]. Comparing the double with its
// int reading refuses 1.5, and out is written only on success.
bool readInt(const QJsonValue& value, int low, int high, int* out)
{
    if (!value.isDouble() || value.toDouble() != value.toInt() || value.toInt() < low ||
        value.toInt() > high)
        return false;
    *out = value.toInt();
    return true;
}

bool readAccount(const QJsonObject& object, const Accounts& accounts, Account* account,
                 QString* error)
{
    // An existing user starts from the stored entry, so only the given fields change. A new user
    // must bring a password and starts with 0 credits. For an existing user, {"credits": 10} alone
    // keeps the password and sets the balance to 10.
    const QString user = object.value(QLatin1String("user")).toString();
    const Account* existing = accounts.find(user);
    if (user.isEmpty() || (!existing && !object.value(QLatin1String("password")).isString())) {
        *error = QStringLiteral("\"account\" needs a user, and a password for a new one.");
        return false;
    }
    *account = existing ? *existing : Account{user, QString(), 0};
    if (object.contains(QLatin1String("password")))
        account->password = object.value(QLatin1String("password")).toString();
    if (object.contains(QLatin1String("credits"))) {
        const QJsonValue credits = object.value(QLatin1String("credits"));
        if (!credits.isDouble() || credits.toDouble() < 0) {
            *error = QStringLiteral("\"credits\" must be a number of 0 or more.");
            return false;
        }
        account->credits = credits.toInteger();
    }
    return true;
}

} // namespace

QJsonObject Behaviour::toJson() const
{
    QJsonObject fixed;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        fixed.insert(it.key(), it.value());
    return {{QStringLiteral("status"), status},
            {QStringLiteral("delayMs"), delayMs},
            {QStringLiteral("close"), QLatin1String(closeModeName(close))},
            {QStringLiteral("notice"), notice},
            {QStringLiteral("noticeUnload"), noticeUnload},
            {QStringLiteral("latestVersion"), latestVersion},
            {QStringLiteral("answer"), fixed}};
}

bool applyControl(const QJsonObject& command, const Behaviour& initial, Behaviour& current,
                  Accounts& accounts, QString* error)
{
    // Keys are visited in the object's own order, which need not put reset first, so reset is read
    // here before the loop.
    Behaviour next = command.value(QLatin1String("reset")).toBool() ? initial : current;
    std::optional<Account> account;
    for (auto it = command.begin(); it != command.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        bool ok = true;
        if (key == QLatin1String("reset")) {
            ok = value.isBool();
        } else if (key == QLatin1String("status")) {
            // 0 turns the forced status off; any other value must be 100 to 599, so 42 is refused.
            ok = readInt(value, 0, 599, &next.status) && (next.status == 0 || next.status >= 100);
        } else if (key == QLatin1String("delayMs")) {
            ok = readInt(value, 0, 600000, &next.delayMs);
        } else if (key == QLatin1String("close")) {
            const QString mode = value.toString();
            ok = mode == QLatin1String("never") || mode == QLatin1String("at-once") ||
                 mode == QLatin1String("mid-answer");
            // next.close is set even for a bad word, but ok is then false and next is discarded.
            next.close = mode == QLatin1String("at-once")      ? CloseMode::AtOnce
                         : mode == QLatin1String("mid-answer") ? CloseMode::MidAnswer
                                                               : CloseMode::Never;
        } else if (key == QLatin1String("notice")) {
            ok = value.isString();
            next.notice = value.toString();
        } else if (key == QLatin1String("noticeUnload")) {
            ok = value.isBool();
            next.noticeUnload = value.toBool();
        } else if (key == QLatin1String("latestVersion")) {
            ok = readInt(value, 0, 65535, &next.latestVersion);
        } else if (key == QLatin1String("answer")) {
            ok = value.isObject();
            const QJsonObject pages = value.toObject();
            // Page names are lower-cased to match the lower-cased lookup in GatewayPages. A null
            // removes a fixed answer, a string sets one, and any other value stops the loop and
            // refuses the command.
            for (auto page = pages.begin(); ok && page != pages.end(); ++page) {
                ok = page.value().isString() || page.value().isNull();
                if (page.value().isNull())
                    next.answers.remove(page.key().toLower());
                else
                    next.answers.insert(page.key().toLower(), page.value().toString());
            }
        } else if (key == QLatin1String("account")) {
            Account changed;
            // readAccount checks against the accounts as they are now; the result is only kept
            // aside until every key has passed.
            if (!readAccount(value.toObject(), accounts, &changed, error))
                return false;
            account = changed;
        } else {
            *error = QStringLiteral("Unknown control key \"%1\".").arg(key);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("The value of \"%1\" is not valid.").arg(key);
            return false;
        }
    }
    // The account is stored first; if that fails, current keeps its old value.
    if (account && !accounts.put(*account, error))
        return false;
    current = next;
    return true;
}

} // namespace vantrelo::gateway
