#pragma once

#include <deque>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantrelo {

// Every message box of the program goes through here. A test queues the boxes it expects; each
// box then has to match the head of the queue (text, icon, title) and is answered with the
// queued button without being shown. A box that does not match, or comes when test mode is on
// and nothing is queued, is recorded as a failure and answered with the box's last button
// (OK, or No), so a test fails instead of hanging.
class MessageBox
{
public:
    enum class Buttons
    {
        Ok,
        YesNo
    };

    // The caption given when a box has no title of its own.
    static constexpr const char* kApplicationTitle = "Vantrelo";

    static QMessageBox::StandardButton show(QWidget* parent, const QString& text,
                                            QMessageBox::Icon icon, const QString& title,
                                            Buttons buttons = Buttons::Ok);

    // Shorthands for the common kinds.
    static void information(QWidget* parent, const QString& text, const QString& title);
    static bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                         const QString& title);

    struct Expected
    {
        QString text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title;
        QMessageBox::StandardButton answer = QMessageBox::Ok;
    };

    // Test support.
    static void setTestMode(bool on);
    static bool testMode();
    static void expect(const Expected& box);
    static void expect(const QString& text, QMessageBox::Icon icon, const QString& title,
                       QMessageBox::StandardButton answer = QMessageBox::Ok);
    static int pending();          // expected boxes not yet shown
    static QStringList failures(); // what came unexpected, in order
    static QStringList shown();    // the texts of every box matched so far
    static void reset();           // empties the queue, the failures and the record
};

} // namespace vantrelo
