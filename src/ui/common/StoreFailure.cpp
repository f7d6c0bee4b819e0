/*
 * Shows one warning box saying nothing was changed, followed by the failure's description and
 * number, e.g. "disk full (13)" for the description "disk full" and the number 13.
 */
#include "StoreFailure.h"

#include "MessageBox.h"

namespace vantrelo {

void reportStoreFailure(QWidget* parent, const QString& title, const Failure& failure)
{
    MessageBox::show(parent,
                     QStringLiteral("The database could not carry out the change or read the "
                                    "data, so nothing was changed.\r\n\r\n") +
                         failure.description() + QStringLiteral(" (") +
                         QString::number(failure.number()) + QLatin1Char(')'),
                     QMessageBox::Warning, title);
}

} // namespace vantrelo
