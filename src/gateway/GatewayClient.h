#pragma once

#include "HttpTransport.h"

#include <QString>

namespace vantrelo {

// The four exchanges with the gateway, each one POST to one page under the base address with
// exactly one header of ours. Every call blocks until the answer is in; statuses other than 200
// come back for the caller to handle, failures without an answer throw vantrelo::Failure.
class GatewayClient
{
public:
    static constexpr const char* kSendPage = "sendsms.asp";
    static constexpr const char* kCreditsPage = "getcredits.asp";
    static constexpr const char* kVersionPage = "appversion.asp";
    static constexpr const char* kLoginPage = "login_ta.asp";

    // A base address without a trailing "/" gets one.
    GatewayClient(const QString& baseAddress, int timeoutSeconds);

    QString baseAddress() const { return m_baseAddress; }
    // The base address followed by the page, e.g. "https://host/" + "download.asp".
    QUrl pageAddress(const QString& page) const;

    // Posts the message document's body bytes (see PreparePostedDocument).
    HttpResponse send(const QByteArray& documentBody) const;
    // The web user name and password exactly as the account holds them.
    HttpResponse credits(const QString& userName, const QString& password) const;
    HttpResponse version(int programVersion) const;
    // The typed user name and password; their apostrophes are doubled on the wire, as the
    // gateway's login page expects.
    HttpResponse login(const QString& typedUserName, const QString& typedPassword,
                       int programVersion) const;

private:
    HttpResponse postForm(const char* page, const QByteArray& body) const;

    QString m_baseAddress;
    HttpTransport m_transport;
};

} // namespace vantrelo
