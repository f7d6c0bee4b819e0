#pragma once

#include <QString>
#include <stdexcept>

namespace vantrelo {

// A failure that interrupts an operation: what went wrong and a number, the two things the error
// log records. Thrown by the store and the gateway client, caught by the procedures that talk to
// the gateway.
class Failure : public std::runtime_error
{
public:
    Failure(const QString& description, long long number)
        : std::runtime_error(description.toStdString()), m_description(description),
          m_number(number)
    {
    }

    const QString& description() const { return m_description; }
    long long number() const { return m_number; }

private:
    QString m_description;
    long long m_number;
};

} // namespace vantrelo
