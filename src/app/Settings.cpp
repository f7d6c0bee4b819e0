/*
 * Loads the settings from an INI file in a given folder, starting from the built-in defaults and
 * overriding only the keys the file sets. A line scan first rejects anything other than the four
 * known section/key names; QSettings then reads the values, and each is checked before it replaces
 * its default. A missing file is not an error, and any rejected file yields nothing plus an
 * explanation.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace vantrelo {

namespace {
const char* const kGatewayKey = "Gateway/BaseAddress";
const char* const kPasswordKey = "Database/Password";
const char* const kTitleKey = "MessageBox/Title";
const char* const kTimeoutKey = "Http/TimeoutSeconds";

// QSettings skips lines it does not understand; a mistyped key or a stray line must not pass
// unnoticed, so every line is checked first.
QString checkLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("it cannot be read.");
    const QStringList known = {QString::fromLatin1(kGatewayKey), QString::fromLatin1(kPasswordKey),
                               QString::fromLatin1(kTitleKey), QString::fromLatin1(kTimeoutKey)};
    // This is empty before the first header, so a key above any header becomes "/key" and is never
    // known.
    QString section;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        // Lines are trimmed, so indentation is accepted; a line beginning with ";" or "#" is a
        // comment.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // An eq of -1 means no "=" and 0 means an empty key. The line number counts every line,
        // blanks and comments included.
        if (eq <= 0)
            return QStringLiteral("line %1 is neither a [section] nor a key=value pair.")
                .arg(number);
        // For example, "TimeoutSeconds = 30" under [Http] becomes "Http/TimeoutSeconds" and
        // matches. The match is case-sensitive, so the same line under [http] is reported as
        // unknown.
        const QString key = section + QLatin1Char('/') + line.left(eq).trimmed();
        if (!known.contains(key))
            return QStringLiteral("line %1 sets the unknown key %2 (known keys: %3).")
                .arg(number)
                .arg(key, known.join(QLatin1String(", ")));
    }
    return {};
}

} // namespace

Settings::Settings()
    : m_gatewayBaseAddress(QStringLiteral("https://www.vantrelo.com/")),
      m_databasePassword(QStringLiteral("quartz47")),
      m_messageBoxTitle(QStringLiteral("www.vantrelo.com")), m_httpTimeoutSeconds(60)
{
}

void Settings::setGatewayBaseAddress(const QString& address)
{
    m_gatewayBaseAddress =
        address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

std::optional<Settings> Settings::load(const QString& folder, QString* error)
{
    Settings settings;
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
    // No file at all leaves every default in place.
    if (!QFileInfo::exists(path))
        return settings;

    // Fills *error only when a pointer was given and always returns nothing.
    auto failed = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("The settings file %1 could not be used: %2").arg(path, why);
        return std::nullopt;
    };

    const QString lineError = checkLines(path);
    if (!lineError.isEmpty())
        return failed(lineError);

    QSettings file(path, QSettings::IniFormat);
    if (file.status() == QSettings::AccessError)
        return failed(QStringLiteral("it cannot be read."));
    if (file.status() == QSettings::FormatError)
        return failed(QStringLiteral("it is not a valid settings file."));

    if (file.contains(QLatin1String(kGatewayKey))) {
        const QString address = file.value(QLatin1String(kGatewayKey)).toString().trimmed();
        const QUrl url(address, QUrl::StrictMode);
        // StrictMode rejects malformed text, and the scheme and host tests refuse a bare word or a
        // file path.
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
            url.host().isEmpty())
            return failed(QStringLiteral("%1 must be an http or https address, not \"%2\".")
                              .arg(QLatin1String(kGatewayKey), address));
        settings.setGatewayBaseAddress(address);
    }
    if (file.contains(QLatin1String(kPasswordKey)))
        settings.m_databasePassword = file.value(QLatin1String(kPasswordKey)).toString();
    if (file.contains(QLatin1String(kTitleKey)))
        settings.m_messageBoxTitle = file.value(QLatin1String(kTitleKey)).toString();
    if (file.contains(QLatin1String(kTimeoutKey))) {
        bool ok = false;
        // "30" passes, while "30s", "0" and "3601" fail.
        const int seconds = file.value(QLatin1String(kTimeoutKey)).toString().toInt(&ok);
        if (!ok || seconds <= 0 || seconds > 3600)
            return failed(QStringLiteral("%1 must be a whole number of seconds from 1 to 3600.")
                              .arg(QLatin1String(kTimeoutKey)));
        settings.m_httpTimeoutSeconds = seconds;
    }
    return settings;
}

void Settings::save(const QString& folder) const
{
    // Writes every value, defaults included, and sync flushes them before returning.
    QSettings file(QDir(folder).filePath(QString::fromLatin1(kFileName)), QSettings::IniFormat);
    file.setValue(QLatin1String(kGatewayKey), m_gatewayBaseAddress);
    file.setValue(QLatin1String(kPasswordKey), m_databasePassword);
    file.setValue(QLatin1String(kTitleKey), m_messageBoxTitle);
    file.setValue(QLatin1String(kTimeoutKey), m_httpTimeoutSeconds);
    file.sync();
}

} // namespace vantrelo
