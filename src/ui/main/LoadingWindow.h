#pragma once

#include <QDialog>

namespace vantrelo {

// frmPopUp: the small "Loading" window shown while the program starts.
class LoadingWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LoadingWindow(QWidget* owner = nullptr);
};

} // namespace vantrelo
