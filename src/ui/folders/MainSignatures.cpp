#include "MainSignatures.h"

#include "AppContext.h"
#include "StoreFailure.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vantrelo {

MainSignatures::MainSignatures(AppContext& context, QComboBox* combo,
                               std::function<void()> recountMessage)
    : m_ctx(context), m_combo(combo), m_recount(std::move(recountMessage))
{
    // The box offers its entries only through its list; completing typed text would choose
    // entries the user never picked.
    if (QLineEdit* edit = m_combo->lineEdit()) {
        edit->setCompleter(nullptr);
        connect(edit, &QLineEdit::textEdited, this, &MainSignatures::onTyped);
    }
    // The list's popup is made here, before the box is watched: making it later would be seen
    // by the filter itself.
    m_popup = m_combo->view()->window();
    m_popup->installEventFilter(this);
    m_combo->installEventFilter(this);
    connect(m_combo, &QComboBox::activated, this, &MainSignatures::onActivated);
}

void MainSignatures::report(const Failure& failure)
{
    reportStoreFailure(m_combo->window(), m_ctx.title(), failure);
}

void MainSignatures::LoadSigs()
{
    m_combo->clear();
    m_typed = false;
    m_combo->addItem(QStringLiteral("No Signature"), 0);
    qint32 defaultId = 0;
    try {
        RowSet rows = m_ctx.db.query(QStringLiteral("SELECT fldId, fldSig, fldDefault FROM "
                                                    "tblSignatures WHERE fldAccId = ? ORDER BY "
                                                    "fldId"),
                                     {m_ctx.account.accountId});
        for (; !rows.eof(); rows.moveNext()) {
            const auto id = static_cast<qint32>(rows.integer(QStringLiteral("fldId")));
            m_combo->addItem(rows.text(QStringLiteral("fldSig")), id);
            // With several marked, the last one read wins.
            if (rows.integer(QStringLiteral("fldDefault")) != 0)
                defaultId = id;
        }
    } catch (const Failure& failure) {
        report(failure);
    }
    const int index = m_combo->findData(defaultId);
    m_combo->setCurrentIndex(index < 0 ? 0 : index);
    choose();
}

void MainSignatures::SetDefaultSig()
{
    m_ctx.db.execute(QStringLiteral("UPDATE tblSignatures SET fldDefault = 0 WHERE fldAccId = ?"),
                     {m_ctx.account.accountId});
    if (m_combo->currentIndex() > 0)
        m_ctx.db.execute(QStringLiteral("UPDATE tblSignatures SET fldDefault = 1 WHERE fldAccId "
                                        "= ? AND fldId = ?"),
                         {m_ctx.account.accountId, m_combo->currentData().toInt()});
}

std::optional<QString> MainSignatures::selectedSignature() const
{
    const int index = m_combo->currentIndex();
    if (index <= 0 || m_typed)
        return std::nullopt;
    return m_combo->itemText(index);
}

void MainSignatures::choose()
{
    if (m_recount)
        m_recount();
    try {
        SetDefaultSig();
    } catch (const Failure& failure) {
        report(failure);
    }
}

void MainSignatures::onActivated()
{
    if (m_typed) {
        // The box committed typed text that happens to match an entry; that is still typing.
        const QString typed = m_combo->currentText();
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(typed);
        return;
    }
    choose();
}

void MainSignatures::onTyped(const QString& text)
{
    m_typed = true;
    if (m_combo->currentIndex() < 0)
        return;
    // Typing leaves the chosen entry: no signature is used until one is chosen again.
    QLineEdit* edit = m_combo->lineEdit();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
    edit->setCursorPosition(cursor);
}

bool MainSignatures::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the list, stepping through it with the keys or the wheel is choosing again.
    const bool popupShown = watched == m_popup && event->type() == QEvent::Show;
    bool stepping = false;
    if (watched == m_combo && event->type() == QEvent::Wheel)
        stepping = true;
    if (watched == m_combo && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            stepping = true;
            break;
        default:
            break;
        }
    }
    if (popupShown || stepping)
        m_typed = false;
    return QObject::eventFilter(watched, event);
}

} // namespace vantrelo
