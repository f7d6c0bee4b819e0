#pragma once

#include "SkinnedDialog.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace vantrelo {

struct AppContext;
class FolderList;

// frmSentMessage: the account's sent messages, oldest first, with the recipients and text of
// the one chosen. Deleting a message or clearing the history needs the account's user name and
// password typed again.
class SentMessagesWindow : public SkinnedDialog
{
    Q_OBJECT

public:
    SentMessagesWindow(AppContext& context, QWidget* owner);

    void LoadHistory();
    // Shows a stored message's recipients and text; with a copy that cannot be read, says so
    // and shows nothing.
    void LoadHistoryMessage(qint32 id);
    // True when both typed texts equal the logged-in account's, letter for letter.
    bool ConfirmLogin(const QString& userName, const QString& password) const;

    void DeleteMessage();
    void ClearHistory();

private:
    void guarded(const std::function<void()>& work);
    void clearShownMessage();

    AppContext& m_ctx;
    QListWidget* m_history;
    FolderList* m_entries;
    QListWidget* m_numbers;
    QPlainTextEdit* m_message;
    QLineEdit* m_userName;
    QLineEdit* m_password;
};

} // namespace vantrelo
