#pragma once

#include "SkinnedDialog.h"

#include <functional>

class QListWidget;

namespace vantrelo {

struct AppContext;
class FolderList;
class MainWindowOps;

// frmOutBox: the account's messages saved to send later, oldest first. Choosing one puts its
// recipients and text into the main window; Select then takes it out of the outbox for good,
// Delete discards it.
class OutboxWindow : public SkinnedDialog
{
    Q_OBJECT

public:
    OutboxWindow(AppContext& context, MainWindowOps& mainWindow);

    // Refills the list from the database.
    void LoadOutBox();
    // Replaces the main window's recipients and text with those of a stored message. False,
    // with the main window untouched, when the stored copy cannot be read.
    bool LoadOutBoxMessage(qint32 id);

    void Select();
    void Delete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a command; a failed statement is reported and the list shows what is stored.
    void guarded(const std::function<void()>& work);
    bool loadChosen();

    AppContext& m_ctx;
    MainWindowOps& m_main;
    QListWidget* m_list;
    FolderList* m_entries;
};

} // namespace vantrelo
