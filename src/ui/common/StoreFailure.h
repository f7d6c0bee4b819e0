#pragma once

#include "Failure.h"

#include <QString>

class QWidget;

namespace vantrelo {

// Tells the user that a database statement failed, in one box with the common title. Windows
// that change the address book, the folders or the signatures catch store failures here; the
// lists are then refilled from what the database holds.
void reportStoreFailure(QWidget* parent, const QString& title, const Failure& failure);

} // namespace vantrelo
