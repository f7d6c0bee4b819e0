/*
 * Sends each box either to a real QMessageBox or, while test mode is on or boxes are queued, to a
 * check against one process-wide queue of expected boxes, answered from that queue. information
 * and askYesNo only choose the buttons and read the answer of show; the test calls fill and read
 * the state that state() keeps for the whole process.
 */
#include "MessageBox.h"

#include <QApplication>

namespace vantrelo {

namespace {

// Shared by every call of the class; reset empties the three lists but leaves on as it is.
struct TestState
{
    bool on = false;
    std::deque<MessageBox::Expected> queue;
    QStringList failures;
    QStringList shown;
};

TestState& state()
{
    static TestState s;
    return s;
}

// Names the icon for the failure texts; a value outside the five listed ones gives "?".
QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon:
        return QStringLiteral("none");
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Warning:
        return QStringLiteral("warning");
    case QMessageBox::Critical:
        return QStringLiteral("critical");
    case QMessageBox::Question:
        return QStringLiteral("question");
    }
    return QStringLiteral("?");
}

} // namespace

QMessageBox::StandardButton MessageBox::show(QWidget* parent, const QString& text,
                                             QMessageBox::Icon icon, const QString& title,
                                             Buttons buttons)
{
    const QString caption = title.isEmpty() ? QString::fromLatin1(kApplicationTitle) : title;
    // The answer a box gets when it is escaped or goes unmatched: No for Yes/No boxes, OK
    // otherwise.
    const QMessageBox::StandardButton fallback =
        buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok;

    TestState& s = state();
    // A queued box is checked even with test mode off, so queuing an expected box is enough to
    // intercept it.
    if (s.on || !s.queue.empty()) {
        const QString got = QStringLiteral("[%1|%2] %3").arg(iconName(icon), caption, text);
        if (s.queue.empty()) {
            s.failures << QStringLiteral("unexpected box: ") + got;
            return fallback;
        }
        // The head is removed before comparing, so a mismatch uses it up and the next box is
        // checked against the following entry.
        const Expected want = s.queue.front();
        s.queue.pop_front();
        // An empty title on either side stands for the application title, so expect("Saved",
        // Information, "") matches information(parent, "Saved", "").
        const QString wantCaption =
            want.title.isEmpty() ? QString::fromLatin1(kApplicationTitle) : want.title;
        if (want.text != text || want.icon != icon || wantCaption != caption) {
            s.failures << QStringLiteral("expected [%1|%2] %3 but got %4")
                              .arg(iconName(want.icon), wantCaption, want.text, got);
            return fallback;
        }
        s.shown << text;
        return want.answer;
    }

    QMessageBox box(
        icon, caption, text,
        buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // No is the default for Yes/No boxes, so pressing Enter does not answer Yes; Escape gives the
    // same fallback answer.
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok);
    box.setEscapeButton(fallback);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

void MessageBox::information(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, QMessageBox::Information, title, Buttons::Ok);
}

bool MessageBox::askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                          const QString& title)
{
    return show(parent, text, icon, title, Buttons::YesNo) == QMessageBox::Yes;
}

void MessageBox::setTestMode(bool on)
{
    state().on = on;
}

bool MessageBox::testMode()
{
    return state().on;
}

void MessageBox::expect(const Expected& box)
{
    state().queue.push_back(box);
}

void MessageBox::expect(const QString& text, QMessageBox::Icon icon, const QString& title,
                        QMessageBox::StandardButton answer)
{
    expect(Expected{text, icon, title, answer});
}

int MessageBox::pending()
{
    return static_cast<int>(state().queue.size());
}

QStringList MessageBox::failures()
{
    return state().failures;
}

QStringList MessageBox::shown()
{
    return state().shown;
}

void MessageBox::reset()
{
    state().queue.clear();
    state().failures.clear();
    state().shown.clear();
}

} // namespace vantrelo
