#pragma once

#include "ShellOpen.h"

class QUrl;

namespace vantrelo {

// Hands web pages to the user's browser and local files to their default viewer through the
// desktop (xdg-open). Only http and https addresses are opened as web pages; anything else is
// taken as a local path and opened only when the file exists. Nothing is reported either way.
class DesktopShellOpen : public ShellOpen
{
public:
    void open(QWidget* owner, const QString& addressOrPath) override;

    // The address handed to the desktop for a text, or an empty address when nothing would be
    // opened.
    static QUrl target(const QString& addressOrPath);
};

} // namespace vantrelo
