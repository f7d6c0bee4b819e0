#pragma once

#include "SkinnedDialog.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace vantrelo {

struct AppContext;
class MainWindowOps;

// frmSignatures: adds, edits and deletes the account's signatures. However it closes, the main
// window's signature list is rebuilt so it shows what was changed here.
class SignaturesWindow : public SkinnedDialog
{
    Q_OBJECT

public:
    SignaturesWindow(AppContext& context, MainWindowOps& mainWindow);

    // Refills the list (first entry selected) and empties the text box.
    void LoadSigs();

    void Add();
    void Edit();
    void Update();
    void Delete();

public slots:
    void reject() override;

private:
    void guarded(const std::function<void()>& work);
    qint32 selectedId() const;

    AppContext& m_ctx;
    MainWindowOps& m_main;
    QComboBox* m_list;
    QLineEdit* m_text;
};

} // namespace vantrelo
