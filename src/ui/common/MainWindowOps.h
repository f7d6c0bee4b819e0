#pragma once

#include <QString>

class QWidget;

namespace vantrelo {

// What the other windows may ask of the main window: its public operations, and the writing of
// its message and recipients that the outbox does.
class MainWindowOps
{
public:
    virtual ~MainWindowOps() = default;

    virtual QWidget* mainWidget() = 0;

    virtual void CheckAppVersion() = 0;
    virtual void RefreshCredits() = 0;
    virtual void LoadContacts() = 0;
    virtual void LoadDistLists() = 0;
    virtual void LoadSigs() = 0;

    // The message text as the user sees it, line breaks as CR LF.
    virtual void setMessageText(const QString& text) = 0;
    virtual void clearRecipientEntries() = 0;
    virtual void appendRecipientEntry(const QString& entry) = 0;

    // The login refresh that follows every login, in its fixed order.
    void loginRefresh()
    {
        CheckAppVersion();
        RefreshCredits();
        LoadContacts();
        LoadDistLists();
        LoadSigs();
    }
};

} // namespace vantrelo
