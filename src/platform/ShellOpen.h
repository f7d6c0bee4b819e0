#pragma once

#include <QString>

class QWidget;

namespace vantrelo {

// The desktop's "open" for a web address or a local file: the browser for pages, the default
// viewer for the help page. The result is not looked at; a failure changes nothing.
class ShellOpen
{
public:
    virtual ~ShellOpen() = default;
    virtual void open(QWidget* owner, const QString& addressOrPath) = 0;
};

} // namespace vantrelo
