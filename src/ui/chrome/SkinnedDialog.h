#pragma once

#include <QDialog>

namespace vantrelo {

// Moves a window so that its centre lies on the centre of its owner (the window of its parent
// widget), or of its screen when it has no owner; it is kept on the owner's screen when it fits.
void centreOnOwner(QWidget* window);

// The base of the program's small windows: borderless, owned by the window that opens it (so the
// desktop lists it with that window, not on its own), dressed in a skin bitmap from the start,
// centred on its owner each time it is shown, and closed (rejected) by Escape. Subclasses set
// their objectName (e.g. "frmAddContact") and lay their controls out on the skin.
class SkinnedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SkinnedDialog(int skinId, QWidget* owner = nullptr);

    int skinId() const { return m_skinId; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_skinId;
};

} // namespace vantrelo
