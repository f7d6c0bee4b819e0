/*
 * Qt Test suite for skinned window chrome. It covers picture buttons that swap between a released
 * and a pressed picture, chosen either by a tag or by an own look, and captions laid over those
 * buttons that pass presses on and size their font to fit. It also covers a dragger that moves a
 * frameless window when its bare background is pressed with the left button, skin application that
 * sizes, masks and paints a window from a bitmap, and a skinned dialog placed over its owner.
 * Pictures are checked by comparing pixels after converting both sides to one image format. Each
 * test builds its own widgets, and the tests that press on a populated window share the TestWindow
 * fixture.
 */
#include "ApplySkin.h"
#include "ButtonLooks.h"
#include "CaptionLabel.h"
#include "PictureButton.h"
#include "SkinnedDialog.h"
#include "SkinRegion.h"
#include "SkinResources.h"
#include "WindowDragger.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>
#include <QWindow>

using namespace vantrelo;

namespace {

// Converting to premultiplied ARGB32 lets QImage equality compare pixels even when two pixmaps
// were loaded into different native formats.
QImage pixelsOf(const QPixmap& picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// True only when the named template loads and the button's current picture matches it pixel for
// pixel.
bool shows(const PictureButton& button, const QString& templateName)
{
    const QPixmap expected = buttonPicture(templateName);
    // The null check keeps a missing template from matching a button that has no picture, since
    // two null images would compare equal.
    return !expected.isNull() && pixelsOf(button.picture()) == pixelsOf(expected);
}

// A shown, borderless window holding the controls the tests press on.
struct TestWindow
{
    // Frameless, so the window's position is exactly what the dragger sets, with no system frame
    // in between.
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QLabel* label = new QLabel(QStringLiteral("Contacts"), &window);
    QLineEdit* textBox = new QLineEdit(&window);
    PictureButton* button = new PictureButton(&window);

    TestWindow()
    {
        // In window coordinates the label spans (10,10)-(90,30) and the text box spans
        // (10,40)-(90,60). The tag-20 button is 121x17 at (10,70). The probe points (20,15),
        // (20,45) and (250,150) therefore land on the label, the text box and bare background.
        window.setGeometry(50, 60, 300, 200);
        label->setGeometry(10, 10, 80, 20);
        textBox->setGeometry(10, 40, 80, 20);
        button->move(10, 70);
        button->setTag(QStringLiteral("20"));
        // The object name is what the caption test looks the label up by with findChild.
        button->setCaption(QStringLiteral("Outbox"), QStringLiteral("lblButton_20"));
        // Shown so that geometry is real and synthesized mouse events reach the widgets.
        window.show();
    }
};

} // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class ChromeTest : public QObject
{
    Q_OBJECT

private slots:
    void looks_data();
    void looks();
    void tagsWithoutLook_data();
    void tagsWithoutLook();
    void anyMouseButtonShowsPressed_data();
    void anyMouseButtonShowsPressed();
    void releaseAwayFromButton();
    void caption_data();
    void caption();
    void captionFits_data();
    void captionFits();
    void ownLookAndKeyboard();
    void paintsPictureAndFocus();
    void dragging_data();
    void dragging();
    void lostReleaseEndsFollowing();
    void pointerOverBackground_data();
    void pointerOverBackground();
    void applySkin_data();
    void applySkin();
    void applySkinAgainReplaces();
    void unknownSkinLeavesWindow();
    void dialog_data();
    void dialog();
    void centreWithoutOwner();
};

// One row for each tag that has a look: the pressed template, the released template, and the size
// both pictures share. Tags 4 to 10 share the 27x28 icon size.
void ChromeTest::looks_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("released");
    QTest::addColumn<QSize>("size");

    const QSize icon(27, 28);
    QTest::newRow("1") << "1"
                       << "imgButtonwhitesm"
                       << "imgButtonplainsm" << QSize(39, 16);
    QTest::newRow("2") << "2"
                       << "imgButtonwhitelg"
                       << "imgButtonplainlg" << QSize(63, 16);
    QTest::newRow("4") << "4"
                       << "imgButtonMoveRightHi"
                       << "imgButtonMoveRight" << icon;
    QTest::newRow("5") << "5"
                       << "imgButtonMoveLeftHi"
                       << "imgButtonMoveLeft" << icon;
    QTest::newRow("6") << "6"
                       << "imgButtonClearHi"
                       << "imgButtonClear" << icon;
    QTest::newRow("7") << "7"
                       << "imgButtonListHi"
                       << "imgButtonList" << icon;
    QTest::newRow("8") << "8"
                       << "imgButtonAddHi"
                       << "imgButtonAdd" << icon;
    QTest::newRow("9") << "9"
                       << "imgButtonEditHi"
                       << "imgButtonEdit" << icon;
    QTest::newRow("10") << "10"
                        << "imgButtonDelHi"
                        << "imgButtonDel" << icon;
    QTest::newRow("11") << "11"
                        << "imgButtonSendHi"
                        << "imgButtonSend" << QSize(103, 32);
    QTest::newRow("12") << "12"
                        << "imgSendLaterHi"
                        << "imgSendLater" << QSize(103, 32);
    QTest::newRow("20") << "20"
                        << "imgDropDownButtonBack"
                        << "imgDropDownButtonfront" << QSize(121, 17);
}

void ChromeTest::looks()
{
    QFETCH(QString, tag);
    QFETCH(QString, pressed);
    QFETCH(QString, released);
    QFETCH(QSize, size);

    // The lookups return an optional, so tags without a look can answer with an empty value rather
    // than a name.
    QCOMPARE(pressedTemplate(tag), std::optional<QString>(pressed));
    QCOMPARE(releasedTemplate(tag), std::optional<QString>(released));
    QCOMPARE(buttonPicture(pressed).size(), size);
    // Without this difference, the press and release checks below would pass even if the button
    // never changed its picture.
    QVERIFY(pixelsOf(buttonPicture(pressed)) != pixelsOf(buttonPicture(released)));

    QWidget host;
    PictureButton button(&host);
    button.setTag(tag);
    host.show();
    // A fresh button with a tag starts on the released picture and takes that picture's size.
    QVERIFY(shows(button, released));
    QCOMPARE(button.size(), size);

    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(shows(button, pressed));
    QTest::mouseRelease(&button, Qt::LeftButton);
    QVERIFY(shows(button, released));
}

// Tags that must map to no look: the gaps 3 and 13, the empty string, and two strings that would
// read as 4 if converted to a number, so the lookup has to match the text exactly.
void ChromeTest::tagsWithoutLook_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("3") << "3";
    QTest::newRow("empty") << "";
    QTest::newRow("13") << "13";
    QTest::newRow("leading zero") << "04";
    QTest::newRow("blank around") << " 4";
}

void ChromeTest::tagsWithoutLook()
{
    QFETCH(QString, tag);
    QVERIFY(!pressedTemplate(tag));
    QVERIFY(!releasedTemplate(tag));

    QWidget host;
    PictureButton button(&host);
    // The picture is set before the tag to show that a tag without a look leaves an existing
    // picture in place.
    button.setPicture(buttonPicture(QStringLiteral("imgButtonAdd")));
    button.setTag(tag);
    host.show();
    for (const Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(&button, mouse);
        QVERIFY(shows(button, QStringLiteral("imgButtonAdd")));
        QTest::mouseRelease(&button, mouse);
        QVERIFY(shows(button, QStringLiteral("imgButtonAdd")));
    }
}

// Any mouse button shows the pressed picture, but clicked is expected once for the left button and
// never for the others.
void ChromeTest::anyMouseButtonShowsPressed_data()
{
    QTest::addColumn<Qt::MouseButton>("mouse");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void ChromeTest::anyMouseButtonShowsPressed()
{
    QFETCH(Qt::MouseButton, mouse);
    QFETCH(int, clicks);

    QWidget host;
    PictureButton button(&host);
    button.setTag(QStringLiteral("4"));
    host.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, mouse);
    QVERIFY(shows(button, QStringLiteral("imgButtonMoveRightHi")));
    QTest::mouseRelease(&button, mouse);
    QVERIFY(shows(button, QStringLiteral("imgButtonMoveRight")));
    QCOMPARE(clicked.count(), clicks);
}

// The host is 200x200 and the button sits at (50,50), so the point (-30,-30) relative to the
// button is host point (20,20). That point is outside the button but still inside the window that
// receives the events.
void ChromeTest::releaseAwayFromButton()
{
    QWidget host;
    host.resize(200, 200);
    PictureButton button(&host);
    button.move(50, 50);
    button.setTag(QStringLiteral("11"));
    host.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseMove(&button, QPoint(-30, -30));
    // Leaving the button while held keeps the pressed picture until the release.
    QVERIFY(shows(button, QStringLiteral("imgButtonSendHi")));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-30, -30));
    QVERIFY(shows(button, QStringLiteral("imgButtonSend")));
    // A release outside the button restores the picture but must not click.
    QCOMPARE(clicked.count(), 0);
}

void ChromeTest::caption_data()
{
    QTest::addColumn<Qt::MouseButton>("mouse");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
}

// The caption covers the whole button and stands in for it. A press on the caption with either
// mouse button presses the button, and a press there must not move the window.
void ChromeTest::caption()
{
    QFETCH(Qt::MouseButton, mouse);
    QFETCH(int, clicks);

    TestWindow test;
    auto* caption = test.window.findChild<CaptionLabel*>(QStringLiteral("lblButton_20"));
    QVERIFY(caption);
    QCOMPARE(caption, test.button->caption());
    QCOMPARE(caption->text(), QStringLiteral("Outbox"));
    QCOMPARE(caption->geometry(), test.button->rect());
    QVERIFY(caption->isVisible());

    QSignalSpy clicked(test.button, &QAbstractButton::clicked);
    const QPoint start = test.window.pos();
    QTest::mousePress(caption, mouse);
    QVERIFY(shows(*test.button, QStringLiteral("imgDropDownButtonBack")));
    QTest::mouseRelease(caption, mouse);
    QVERIFY(shows(*test.button, QStringLiteral("imgDropDownButtonfront")));
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(test.window.pos(), start);

    // Clicking the picture itself clicks once too.
    QTest::mouseClick(test.button, Qt::LeftButton);
    // The count is cumulative, so the direct click adds one to whatever the caption row produced.
    QCOMPARE(clicked.count(), clicks + 1);
}

// Pairs of caption text and button picture. Roomy rows must keep the bold 11 px font; the others
// only need to fit.
void ChromeTest::captionFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("roomy"); // short enough for the largest bold font
    QTest::newRow("Help") << "Help"
                          << "imgButtonplainsm" << true;
    QTest::newRow("User") << "User"
                          << "imgButtonplainsm" << true;
    QTest::newRow("Text Folder") << "Text Folder"
                                 << "imgButtonplainlg" << false;
    QTest::newRow("Add Credits") << "Add Credits"
                                 << "imgButtonplainlg" << false;
    QTest::newRow("Outbox") << "Outbox"
                            << "imgDropDownButtonfront" << true;
    QTest::newRow("Sent Text Messages") << "Sent Text Messages"
                                        << "imgDropDownButtonfront" << false;
    QTest::newRow("Cancel") << "Cancel"
                            << "imgDialogButton" << true;
    QTest::newRow("Forgot login details") << "Forgot login details"
                                          << "imgDialogButtonWide" << false;
}

// The font must fit within the caption width minus 4, be at least 8 px and have a line height no
// taller than the caption. For example, "Help" on the 39x16 small picture must fit within 35 px.
void ChromeTest::captionFits()
{
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(bool, roomy);

    QWidget host;
    PictureButton button(&host);
    button.setPicture(buttonPicture(picture));
    CaptionLabel* caption = button.setCaption(text, QStringLiteral("Label4"));
    host.show();
    const QFont font = caption->font();
    QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= caption->width() - 4);
    QVERIFY(font.pixelSize() >= 8);
    QVERIFY(QFontMetrics(font).height() <= caption->height());
    if (roomy) {
        QVERIFY(font.bold());
        QCOMPARE(font.pixelSize(), 11);
    }
}

// An own look set after the tag replaces the tag's pictures, and Space drives the same press,
// release and click as the mouse does.
void ChromeTest::ownLookAndKeyboard()
{
    QWidget host;
    PictureButton button(&host);
    button.setTag(QStringLiteral("4")); // an own look wins over the tag's
    button.setLook(buttonPicture(QStringLiteral("imgLogin")),
                   buttonPicture(QStringLiteral("imgLoginPressed")));
    host.show();
    QVERIFY(shows(button, QStringLiteral("imgLogin")));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(shows(button, QStringLiteral("imgLoginPressed")));
    QTest::mouseRelease(&button, Qt::LeftButton);
    QVERIFY(shows(button, QStringLiteral("imgLogin")));
    QCOMPARE(clicked.count(), 1);

    QTest::keyPress(&button, Qt::Key_Space);
    QVERIFY(shows(button, QStringLiteral("imgLoginPressed")));
    QTest::keyRelease(&button, Qt::Key_Space);
    QVERIFY(shows(button, QStringLiteral("imgLogin")));
    // The keyboard click adds to the mouse click, giving two.
    QCOMPARE(clicked.count(), 2);
}

// Checks that the button paints exactly its picture when unfocused, and something different once
// keyboard focus gives it a ring.
void ChromeTest::paintsPictureAndFocus()
{
    QWidget host;
    QLineEdit other(&host);
    PictureButton button(&host);
    button.move(0, 40);
    button.setTag(QStringLiteral("11"));
    host.show();
    // Focus and Tab handling need an active window, so the test waits for activation before moving
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&host));

    const auto rendered = [&] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        // Starting from transparent makes any pixel the button does not paint show up as a
        // difference from the picture.
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    other.setFocus();
    QCOMPARE(rendered(), pixelsOf(buttonPicture(QStringLiteral("imgButtonSend"))));

    // Clicking leaves the focus where it was; the keyboard brings it, and a ring shows it.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The mouse click must not take focus away from the line edit.
    QVERIFY(other.hasFocus());
    // The line edit was created first, so it comes before the button in Qt's default tab order,
    // and Tab moves focus onto the button.
    QTest::keyClick(&other, Qt::Key_Tab);
    QVERIFY(button.hasFocus());
    QVERIFY(rendered() != pixelsOf(buttonPicture(QStringLiteral("imgButtonSend"))));
}

// Which widget is pressed, with which mouse button, and whether the window should move. The
// second-press row uses a double click to check that the second press of a pair still starts a
// drag.
void ChromeTest::dragging_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("mouse");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left on the background") << "background" << Qt::LeftButton << true;
    QTest::newRow("left second press on the background")
        << "background, second press" << Qt::LeftButton << true;
    QTest::newRow("right on the background") << "background" << Qt::RightButton << false;
    QTest::newRow("middle on the background") << "background" << Qt::MiddleButton << false;
    QTest::newRow("left on a label") << "label" << Qt::LeftButton << false;
    QTest::newRow("left on a text box") << "text box" << Qt::LeftButton << false;
    QTest::newRow("left on a picture button") << "button" << Qt::LeftButton << false;
    QTest::newRow("left on a caption") << "caption" << Qt::LeftButton << false;
}

void ChromeTest::dragging()
{
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, mouse);
    QFETCH(bool, moves);

    TestWindow test;
    // Parented to the window, so the window deletes it.
    new WindowDragger(&test.window); // owned by the window
    QVERIFY(QTest::qWaitForWindowExposed(&test.window));

    // The default target is the window itself at (250,150), a point clear of every child.
    QWidget* pressed = &test.window;
    QPoint at(250, 150);
    if (target == "label")
        pressed = test.label;
    else if (target == "text box")
        pressed = test.textBox;
    else if (target == "button")
        pressed = test.button;
    else if (target == "caption")
        pressed = test.button->caption();
    // For a child, the press lands at the centre of that child in its own coordinates.
    if (pressed != &test.window)
        at = pressed->rect().center();

    const QPoint start = test.window.pos();
    const QPoint step(30, 20);
    if (target.endsWith("second press"))
        QTest::mouseDClick(pressed, mouse, {}, at);
    else
        QTest::mousePress(pressed, mouse, {}, at);
    QTest::mouseMove(pressed, at + step);
    QTest::mouseRelease(pressed, mouse, {}, at + step);
    // A drag moves the window by the pointer's step (30,20), so a moving row must end at start +
    // (30,20).
    QCOMPARE(test.window.pos(), moves ? start + step : start);

    // After the release the window no longer follows the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QPoint end = test.window.pos();
    // The event reports the left button held although no press is active; the window must not
    // follow it.
    QMouseEvent stray(QEvent::MouseMove, QPointF(5, 5), test.window.mapToGlobal(QPointF(90, 90)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&test.window, &stray);
    QCOMPARE(test.window.pos(), end);
}

// Simulates a release that never arrives. A move with no button held must end the drag, so a later
// move with the left button held leaves the window where the drag put it.
void ChromeTest::lostReleaseEndsFollowing()
{
    TestWindow test;
    new WindowDragger(&test.window); // owned by the window
    const QPoint at(250, 150);
    // Builds move events by hand with an explicit held-buttons state, which is what tells the
    // dragger whether a button is still down.
    const auto move = [&](QPoint to, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, to, test.window.mapToGlobal(QPointF(to)), Qt::NoButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&test.window, &event);
    };
    QTest::mousePress(&test.window, Qt::LeftButton, {}, at);
    move(at + QPoint(10, 0), Qt::LeftButton);
    const QPoint dragged = test.window.pos();
    // The release went elsewhere: the next move comes with no button held and ends the drag.
    move(at, Qt::NoButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    move(at + QPoint(40, 40), Qt::LeftButton);
    QCOMPARE(test.window.pos(), dragged);
    // Sent after the check only to balance the test's press.
    QTest::mouseRelease(&test.window, Qt::LeftButton, {}, at);
}

// Probe points in window coordinates. (-5,150) lies just left of the window, and only bare
// background should report.
void ChromeTest::pointerOverBackground_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("reports");
    QTest::newRow("bare background") << QPoint(250, 150) << 1;
    QTest::newRow("over the label") << QPoint(20, 15) << 0;
    QTest::newRow("over the text box") << QPoint(20, 45) << 0;
    QTest::newRow("outside the window") << QPoint(-5, 150) << 0;
}

void ChromeTest::pointerOverBackground()
{
    QFETCH(QPoint, at);
    QFETCH(int, reports);

    TestWindow test;
    auto* dragger = new WindowDragger(&test.window); // owned by the window
    // The dragger turns on mouse tracking, without which moves with no button held would not reach
    // the window.
    QVERIFY(test.window.hasMouseTracking());
    QSignalSpy moved(dragger, &WindowDragger::backgroundPointerMoved);
    QMouseEvent move(QEvent::MouseMove, at, test.window.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&test.window, &move);
    QCOMPARE(moved.count(), reports);
}

void ChromeTest::applySkin_data()
{
    QTest::addColumn<int>("id");
    // addRow formats the row name from the id.
    for (const int id : {101, 102, 103, 104, 105})
        QTest::addRow("%d", id) << id;
}

void ChromeTest::applySkin()
{
    QFETCH(int, id);
    const QImage skin = skinImage(id);
    QVERIFY(!skin.isNull());

    QWidget window(nullptr, Qt::FramelessWindowHint);
    // A size that differs from the bitmap makes the resize to the skin's size observable.
    window.resize(472, 499); // a design size other than the bitmap's
    QFrame child(&window);
    child.setGeometry(60, 100, 40, 30);
    child.setAutoFillBackground(true);
    QPalette red = child.palette();
    red.setColor(QPalette::Window, Qt::red);
    child.setPalette(red);

    // The skin fixes the size by setting minimum and maximum to the bitmap's size, and it must
    // leave no override cursor behind.
    ApplySkin(&window, id);
    QCOMPARE(window.size(), skin.size());
    QCOMPARE(window.minimumSize(), skin.size());
    QCOMPARE(window.maximumSize(), skin.size());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    ColorRef white = 0;
    const QRegion shape = CreateSkinRegion(skin, white);
    // The XOR of two regions is empty only when they cover the same pixels, so the mask must equal
    // the region built from the skin.
    QVERIFY((window.mask() ^ shape).isEmpty());
    // The shape spans the whole bitmap but leaves the corner pixel out and the centre in.
    QCOMPARE(window.mask().boundingRect(), QRect(QPoint(0, 0), skin.size()));
    QVERIFY(!window.mask().contains(QPoint(0, 0)));
    QVERIFY(window.mask().contains(QPoint(skin.width() / 2, skin.height() / 2)));

    // The skin is the background, unscaled from the top-left; the child is drawn over it.
    QImage expected = skin.convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&expected);
        // The child's red fill is drawn into the expected image at its geometry (60,100,40,30),
        // over the unscaled skin.
        p.fillRect(child.geometry(), Qt::red);
    }
    QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

// A second skin must replace the first rather than stack on it: one background child, the second
// skin's size, and its pixels alone.
void ChromeTest::applySkinAgainReplaces()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    ApplySkin(&window, 101);
    ApplySkin(&window, 102);
    const QImage skin = skinImage(102);
    QCOMPARE(window.size(), skin.size());
    QCOMPARE(window.findChildren<QObject*>(QStringLiteral("skinBackground")).size(), 1);
    QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32),
             skin.convertToFormat(QImage::Format_RGB32));
}

void ChromeTest::unknownSkinLeavesWindow()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(300, 200);
    // QTest fails the test if this warning is not emitted, so an unknown id must warn and leave
    // the window unchanged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No skin bitmap 999"));
    ApplySkin(&window, 999);
    QCOMPARE(window.size(), QSize(300, 200));
    // An empty mask means the window keeps its full rectangular shape.
    QVERIFY(window.mask().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void ChromeTest::dialog_data()
{
    // Where the owner's top-left lies, from the top-left of the screen's available area or,
    // for the corner case, back from its bottom-right.
    QTest::addColumn<QPoint>("ownerAt");
    // True for the row whose offset is added to the available area's bottom-right corner.
    QTest::addColumn<bool>("fromBottomRight");
    QTest::newRow("owner well on screen") << QPoint(150, 100) << false;
    QTest::newRow("owner hanging over the corner") << QPoint(-250, -150) << true;
}

// With the owner at bottom-right + (-250,-150), the 400x300 owner hangs 150 px past both edges and
// its centre is at bottom-right + (-50,0). A 260x200 dialog centred there would reach 80 px past
// the right edge, so it must be pushed back inside and its centre must differ from the owner's.
void ChromeTest::dialog()
{
    QFETCH(QPoint, ownerAt);
    QFETCH(bool, fromBottomRight);

    QWidget owner(nullptr, Qt::FramelessWindowHint);
    const QRect available = owner.screen()->availableGeometry();
    owner.setGeometry(
        QRect((fromBottomRight ? available.bottomRight() : available.topLeft()) + ownerAt,
              QSize(400, 300)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    SkinnedDialog dialog(102, &owner);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Masking the window type keeps Qt::Dialog while ignoring hint flags such as the frameless
    // one.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(dialog.skinId(), 102);
    QCOMPARE(dialog.size(), QSize(260, 200));
    QVERIFY(!dialog.mask().isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The owner becomes the native transient parent, which keeps the dialog tied to its owner's
    // window.
    QCOMPARE(dialog.windowHandle()->transientParent(), owner.windowHandle());
    QVERIFY(available.contains(dialog.frameGeometry()));
    if (!fromBottomRight)
        QCOMPARE(dialog.frameGeometry().center(), owner.frameGeometry().center());
    else
        QVERIFY(dialog.frameGeometry().center() != owner.frameGeometry().center());

    // Escape must close the dialog with the Rejected result.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// With no owner, centreOnOwner centres the window on its screen's available area.
void ChromeTest::centreWithoutOwner()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 100);
    centreOnOwner(&window);
    QCOMPARE(window.frameGeometry().center(), window.screen()->availableGeometry().center());
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ChromeTest)
#include "chrome_test.moc"
