#pragma once

#include "HttpMessage.h"

#include <QString>

namespace vantrelo::gateway {

// Appends each request as one JSON object per line: page, method, target, version, headers as
// [name, value] pairs in arrival order and case, body as text, time. The file is opened for
// each line, so a reader always sees complete lines and may empty it between requests.
class Journal
{
public:
    explicit Journal(QString filePath); // an empty path keeps no journal

    void record(const HttpRequest& request) const;

private:
    QString m_filePath;
};

} // namespace vantrelo::gateway
