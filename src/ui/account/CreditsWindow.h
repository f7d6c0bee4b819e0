#pragma once

#include "SkinnedDialog.h"

namespace vantrelo {

struct AppContext;

// frmAddCredits: points the user to the gateway's credit purchase page. It does not block the
// main window.
class CreditsWindow : public SkinnedDialog
{
    Q_OBJECT

public:
    CreditsWindow(AppContext& context, QWidget* owner);

    // Shows a new Credits window, not modally; it deletes itself when closed.
    static CreditsWindow* showFor(AppContext& context, QWidget* owner);

private:
    AppContext& m_ctx;
};

} // namespace vantrelo
