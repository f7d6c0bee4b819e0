#pragma once

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QWidget;

namespace vantrelo {

struct AppContext;
class Failure;

// The main window's signature list: "No Signature" and the account's signatures, with the
// account's default selected. Choosing an entry recounts the message and makes it the default.
// Text typed into the box's edit field chooses nothing: it stands for "no signature" until an
// entry is chosen again, and it never changes the default.
class MainSignatures : public QObject
{
    Q_OBJECT

public:
    // combo: the main window's cboSignature, made editable before it is given here.
    // recountMessage runs whenever a choice is made, before the default is stored.
    MainSignatures(AppContext& context, QComboBox* combo, std::function<void()> recountMessage);

    // Rebuilds the list and selects the default, which runs the choice handling. A failed
    // statement is reported here.
    void LoadSigs();
    // Marks the selected signature as the account's only default, or none for "No Signature".
    void SetDefaultSig();

    // The chosen signature's text; nothing for "No Signature", no selection or typed text.
    std::optional<QString> selectedSignature() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void onActivated();
    void onTyped(const QString& text);
    void report(const Failure& failure);

    AppContext& m_ctx;
    QComboBox* m_combo;
    QPointer<QWidget> m_popup;
    std::function<void()> m_recount;
    // Set while the edit field holds typed text rather than a chosen entry.
    bool m_typed = false;
};

} // namespace vantrelo
