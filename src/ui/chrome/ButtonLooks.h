#pragma once

#include <optional>
#include <QString>

namespace vantrelo {

// The looks of the main window's picture buttons, chosen by each button's Tag: the template
// whose picture is shown while a mouse button is held on it, and the one shown after release.
// Tags are compared exactly, as text; "3" and tags not in the table have no looks, so such a
// button keeps whatever picture it has.
std::optional<QString> pressedTemplate(const QString& tag);
std::optional<QString> releasedTemplate(const QString& tag);

} // namespace vantrelo
