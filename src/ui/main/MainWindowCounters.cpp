// The message counters: texts needed, characters left in the last text, and texts to send.
#include "MainWindow.h"
#include "MainWindowUi.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace vantrelo {

QString MainWindow::messageText() const
{
    // The editor keeps bare line feeds; the message counts and travels with CR LF.
    QString text = m_ui->txtMessage->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MainWindow::setMessageText(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_ui->txtMessage->setPlainText(plain);
}

void MainWindow::ClearMessage()
{
    m_ui->txtMessage->clear();
}

qint64 MainWindow::signatureLength() const
{
    if (m_ui->cboSignature->currentIndex() <= 0)
        return -1;
    return m_ui->cboSignature->currentText().size();
}

void MainWindow::UpdateMsgCounters()
{
    m_counts = countMessage(messageText().size(), signatureLength());
    UpdateTotalToSend();
    setCarrier(m_msgLen, m_counts.display(), m_ui->lbMsgLen);
}

void MainWindow::UpdateTotalToSend()
{
    m_totalToSend = totalToSend(m_recipientCount, m_counts.texts);
    setCarrier(m_totalToSendText, QString::number(m_totalToSend), m_ui->lbTotalToSend);
}

void MainWindow::setCarrier(QString& carrier, const QString& value, QLabel* label)
{
    // A label follows its value only when the value changes, so it keeps its first caption
    // until then.
    if (carrier == value)
        return;
    carrier = value;
    label->setText(value);
}

} // namespace vantrelo
