#pragma once

#include <QHash>
#include <QMap>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace vantrelo {

class PictureButton;

// The controls of the main window, laid out on its 500 x 500 skin. Every control carries its
// name as objectName; the picture buttons are "imgButton_<index>" and their captions
// "lblButton_<index>".
struct MainWindowUi
{
    void setup(QWidget* window);

    QLabel* Label3 = nullptr; // "User: ..."
    PictureButton* cmdMinimise = nullptr;
    PictureButton* cmdClose = nullptr;
    QMap<int, PictureButton*> buttons; // imgButton 0..22
    QFrame* frameMenu = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* lbCreditTotal = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lbTotalToSend = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lboxContacts = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lboxDistList = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* lboxNumbers = nullptr;
    QLabel* Label12 = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QLabel* lbMsgLen = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cboSignature = nullptr;
    QLabel* Label6 = nullptr; // status line

    // The status-line text of each control that has one.
    QHash<QWidget*, QString> hints;
};

} // namespace vantrelo
