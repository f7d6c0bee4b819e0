#pragma once

#include <functional>
#include <QString>

namespace vantrelo {

// Appends one line per failure to ErrorLog.Txt in the application folder: window name, procedure
// name, description and number, written one after another and ended by CR LF. It never fails or
// interrupts its caller: when the file cannot be written, nothing is written.
class ErrorLog
{
public:
    static constexpr const char* kFileName = "ErrorLog.Txt";

    // Shows the optional message box; set by the user interface.
    using Notifier = std::function<void(const QString& title, const QString& text)>;

    explicit ErrorLog(QString folder, QString messageBoxTitle = {}, Notifier notifier = {});

    void write(const QString& windowName, const QString& procedureName, const QString& description,
               long long number, bool showMessage = false) const noexcept;

    QString filePath() const;

private:
    QString m_folder;
    QString m_title;
    Notifier m_notifier;
};

} // namespace vantrelo
