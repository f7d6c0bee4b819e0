#pragma once

#include "ShellOpen.h"

#include <QStringList>
#include <vector>

namespace vantrelo {

// Stands in for the desktop where no browser may start (tests): remembers every request, in
// order, with the window that asked.
class RecordingShellOpen : public ShellOpen
{
public:
    struct Request
    {
        const QWidget* owner; // not owned; only compared
        QString addressOrPath;
    };

    void open(QWidget* owner, const QString& addressOrPath) override
    {
        m_requests.push_back({owner, addressOrPath});
    }

    const std::vector<Request>& requests() const { return m_requests; }
    QStringList opened() const
    {
        QStringList all;
        for (const Request& request : m_requests)
            all << request.addressOrPath;
        return all;
    }
    void clear() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};

} // namespace vantrelo
